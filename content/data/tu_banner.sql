-- Banners. Columns: id, type_of_banner (1: shown on POIs through tu_poiBanner, 2: shown on
-- list idList), active, end_date (UTC, 'YYYY-MM-DD HH:MM:SS'), idList, image_normal.
INSERT INTO tu_banner VALUES (1, 2, 1, '2099-12-31 23:59:59', 1, 'banner_pastelaria_douro.png');
INSERT INTO tu_banner VALUES (2, 2, 1, '2099-12-31 23:59:59', 2, 'banner_marisqueira_cais.png');
INSERT INTO tu_banner VALUES (3, 2, 1, '2099-12-31 23:59:59', 2, 'banner_cafe_opera.png');
INSERT INTO tu_banner VALUES (4, 2, 1, '2021-08-31 23:59:59', 2, 'banner_verao_2021.png');
INSERT INTO tu_banner VALUES (5, 2, 1, '2099-12-31 23:59:59', 3, 'banner_teatro_municipal.png');
INSERT INTO tu_banner VALUES (6, 2, 1, '2099-12-31 23:59:59', 5, 'banner_caves_lumen.png');
INSERT INTO tu_banner VALUES (7, 2, 1, '2099-12-31 23:59:59', 5, 'banner_castelo.png');
INSERT INTO tu_banner VALUES (8, 2, 1, '2099-12-31 23:59:59', 5, 'banner_museu_azulejo.png');
INSERT INTO tu_banner VALUES (9, 2, 0, '2099-12-31 23:59:59', 6, 'banner_hotel_farol.png');
INSERT INTO tu_banner VALUES (10, 2, 1, '2099-12-31 23:59:59', 6, 'banner_grande_hotel.png');
INSERT INTO tu_banner VALUES (11, 2, 1, '2099-12-31 23:59:59', 7, 'banner_roda_livre.png');
INSERT INTO tu_banner VALUES (12, 2, 1, '2099-12-31 23:59:59', 8, 'banner_barcos_marina.png');
INSERT INTO tu_banner VALUES (13, 2, 1, '2099-12-31 23:59:59', 8, 'banner_calvessa_cultura.png');
INSERT INTO tu_banner VALUES (14, 2, 1, '2099-12-31 23:59:59', 9, 'banner_fado_severa.png');
INSERT INTO tu_banner VALUES (20, 1, 1, '2099-12-31 23:59:59', NULL, 'banner_poi_caves_barros.png');
INSERT INTO tu_banner VALUES (21, 1, 1, '2099-12-31 23:59:59', NULL, 'banner_poi_castelo.png');
INSERT INTO tu_banner VALUES (22, 1, 0, '2099-12-31 23:59:59', NULL, 'banner_poi_cafe_opera.png');
INSERT INTO tu_banner VALUES (23, 1, 1, '2022-12-31 23:59:59', NULL, 'banner_poi_natal_2022.png');
INSERT INTO tu_banner VALUES (24, 1, 1, '2099-12-31 23:59:59', NULL, 'banner_poi_grande_hotel.png');
INSERT INTO tu_banner VALUES (25, 1, 1, '2099-12-31 23:59:59', NULL, 'banner_poi_praia.png');
