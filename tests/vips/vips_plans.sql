-- The plans the personalities tests read, written over the copy of the shipped database so
-- that editing the city does not change what the tests see: seven active personalities with
-- names of one to four words, introductions shorter and longer than 66 bytes (one with an
-- accented letter across the cut), a NULL picture, an empty text of their own, stored line
-- breaks, an inactive POI; an inactive personality and a route, neither of which is listed.
DELETE FROM tu_planPoi;
DELETE FROM tu_plan;
DELETE FROM tu_planType;
DELETE FROM tu_banner WHERE idList IN (8, 9);
INSERT OR REPLACE INTO tu_categories(id,description_pt,description_en,description_fr,description_es) VALUES(1,'Visitar','Visiting','Visiter','Visitar');
INSERT OR REPLACE INTO tu_poiType(id,id_category,description_pt,description_en,description_fr,description_es) VALUES(1,1,'Monumentos','Monuments','Monuments','Monumentos');
INSERT INTO tu_planType VALUES (1, 'Sugestões Vip', 'Vip suggestions', 'Suggestions Vip', 'Sugerencias Vip', 1, '2024-01-10 09:00:00');
INSERT INTO tu_planType VALUES (2, 'Roteiros a pé', 'Walking routes', 'Itinéraires à pied', 'Rutas a pie', 1, '2024-01-10 09:00:00');
INSERT OR REPLACE INTO tu_poi(id,idPoiType,active,designation_pt,designation_en,designation_fr,designation_es,description_pt,description_en,description_fr,description_es,curiosity_pt,curiosity_en,curiosity_fr,curiosity_es,file,latitude,longitude,address_street,address_postal_code,phone_number,average_cost) VALUES(901,1,1,'Torre Zeta','Zeta Tower','Zeta Tower','Torre Zeta','','','','','','','','',NULL,37.9991,-20.0268,'Rua 901','1000-901',NULL,NULL);
INSERT OR REPLACE INTO tu_poi(id,idPoiType,active,designation_pt,designation_en,designation_fr,designation_es,description_pt,description_en,description_fr,description_es,curiosity_pt,curiosity_en,curiosity_fr,curiosity_es,file,latitude,longitude,address_street,address_postal_code,phone_number,average_cost) VALUES(902,1,1,'Cais Alfa','Alpha Quay','Alpha Quay','Cais Alfa','','','','','','','','',NULL,37.9962,-20.0301,'Rua 902','1000-902',NULL,NULL);
INSERT OR REPLACE INTO tu_poi(id,idPoiType,active,designation_pt,designation_en,designation_fr,designation_es,description_pt,description_en,description_fr,description_es,curiosity_pt,curiosity_en,curiosity_fr,curiosity_es,file,latitude,longitude,address_street,address_postal_code,phone_number,average_cost) VALUES(903,1,1,'Mercado do Meio','Middle Market','Middle Market','Mercado do Meio','','','','','','','','',NULL,37.9978,-20.0322,'Rua 903','1000-903',NULL,NULL);
INSERT OR REPLACE INTO tu_poi(id,idPoiType,active,designation_pt,designation_en,designation_fr,designation_es,description_pt,description_en,description_fr,description_es,curiosity_pt,curiosity_en,curiosity_fr,curiosity_es,file,latitude,longitude,address_street,address_postal_code,phone_number,average_cost) VALUES(904,1,0,'Café Fechado','Closed Café','Closed Café','Café Fechado','','','','','','','','',NULL,37.9951,-20.029,'Rua 904','1000-904',NULL,NULL);
INSERT INTO tu_plan VALUES (20, 1, 1, 'vip_marta_lumivar.jpg', 'Marta Lumivar', 'Marta Lumivar', 'Marta Lumivar', 'Marta Lumivar', 'Chef of the Lumivar Restaurant.', 'Chef of the Lumivar Restaurant.', 'Chef of the Lumivar Restaurant.', 'Chef of the Lumivar Restaurant.', 'I grew up among the market stalls.\nToday I go there every morning.', 'I grew up among the market stalls.\nToday I go there every morning.', 'I grew up among the market stalls.\nToday I go there every morning.', 'I grew up among the market stalls.\nToday I go there every morning.');
INSERT INTO tu_plan VALUES (21, 1, 1, 'vip_to.jpg', 'Tó', 'Tó', 'Tó', 'Tó', 'The city''s best-known fado singer has sung at the A Severa Fado House since the age of sixteen.', 'The city''s best-known fado singer has sung at the A Severa Fado House since the age of sixteen.', 'The city''s best-known fado singer has sung at the A Severa Fado House since the age of sixteen.', 'The city''s best-known fado singer has sung at the A Severa Fado House since the age of sixteen.', 'Fado is sung at night.', 'Fado is sung at night.', 'Fado is sung at night.', 'Fado is sung at night.');
INSERT INTO tu_plan VALUES (22, 1, 1, 'vip_joao_pedro_alvar.jpg', 'João Pedro Alvar', 'João Pedro Alvar', 'João Pedro Alvar', 'João Pedro Alvar', 'Architect of the Ponte Nova, born in Bairro Novo.', 'Architect of the Ponte Nova, born in Bairro Novo.', 'Architect of the Ponte Nova, born in Bairro Novo.', 'Architect of the Ponte Nova, born in Bairro Novo.', 'Walk the new bridge at dusk.', 'Walk the new bridge at dusk.', 'Walk the new bridge at dusk.', 'Walk the new bridge at dusk.');
INSERT INTO tu_plan VALUES (23, 1, 1, NULL, 'Rui Costa Barros Neto', 'Rui Costa Barros Neto', 'Rui Costa Barros Neto', 'Rui Costa Barros Neto', 'Historian.', 'Historian.', 'Historian.', 'Historian.', 'Every stone of the castle has a story.', 'Every stone of the castle has a story.', 'Every stone of the castle has a story.', 'Every stone of the castle has a story.');
INSERT INTO tu_plan VALUES (24, 1, 1, 'vip_beatriz_sol.jpg', 'Beatriz Sol', 'Beatriz Sol', 'Beatriz Sol', 'Beatriz Sol', 'National surfing champion, she trains every morning on the beach.', 'National surfing champion, she trains every morning on the beach.', 'National surfing champion, she trains every morning on the beach.', 'National surfing champion, she trains every morning on the beach.', 'The waves are best in winter.', 'The waves are best in winter.', 'The waves are best in winter.', 'The waves are best in winter.');
INSERT INTO tu_plan VALUES (25, 1, 1, 'vip_capitao_amaro.jpg', 'Captain Amaro', 'Captain Amaro', 'Captain Amaro', 'Captain Amaro', 'Harbour pilot for thirty years.', 'Harbour pilot for thirty years.', 'Harbour pilot for thirty years.', 'Harbour pilot for thirty years.', 'I know every stone of the breakwaters.', 'I know every stone of the breakwaters.', 'I know every stone of the breakwaters.', 'I know every stone of the breakwaters.');
INSERT INTO tu_plan VALUES (26, 1, 0, 'vip_ana_velha.jpg', 'Ana Velha', 'Ana Velha', 'Ana Velha', 'Ana Velha', 'Former city guide.', 'Former city guide.', 'Former city guide.', 'Former city guide.', 'Suggestions withdrawn.', 'Suggestions withdrawn.', 'Suggestions withdrawn.', 'Suggestions withdrawn.');
INSERT INTO tu_plan VALUES (27, 1, 1, 'vip_beatriz_sol.jpg', 'Zélia Sá Norte', 'Zélia Sá Norte', 'Zélia Sá Norte', 'Zélia Sá Norte', 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaé and the rest of it', 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaé and the rest of it', 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaé and the rest of it', 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaé and the rest of it', '', '', '', '');
INSERT INTO tu_plan VALUES (101, 2, 1, 'route_baixa_ribeira.jpg', 'Old Town Walk', 'Old Town Walk', 'Old Town Walk', 'Old Town Walk', 'Two hours on foot.', 'Two hours on foot.', 'Two hours on foot.', 'Two hours on foot.', 'Start early.', 'Start early.', 'Start early.', 'Start early.');
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (20, 903, 10);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (20, 901, 20);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (21, 902, 10);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (22, 901, 10);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (22, 903, 20);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (23, 902, 10);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (23, 904, 20);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (23, 901, 30);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (24, 901, 10);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (25, 902, 10);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (25, 903, 20);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (27, 901, 10);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (27, 902, 20);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (27, 903, 30);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (101, 901, 10);
INSERT OR REPLACE INTO tu_banner(id,type_of_banner,active,end_date,idList,image_normal) VALUES(814,2,1,'2099-12-31 23:59:59',9,'banner_fado_severa.png');
