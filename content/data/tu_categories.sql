-- Main categories: the six sections of the spots screens.
INSERT INTO tu_categories VALUES (1, 'Visitar', 'Visiting', 'Visiter', 'Visitar');
INSERT INTO tu_categories VALUES (2, 'Comer e Beber', 'Eat and Drink', 'Manger et Boire', 'Comer y Beber');
INSERT INTO tu_categories VALUES (3, 'Dormir', 'Accommodation', 'Hébergement', 'Alojamiento');
INSERT INTO tu_categories VALUES (4, 'Lazer', 'Leisure', 'Loisirs', 'Ocio');
INSERT INTO tu_categories VALUES (5, 'Compras', 'Shopping', 'Shopping', 'Compras');
INSERT INTO tu_categories VALUES (6, 'Informações Úteis', 'Useful Information', 'Informations Utiles', 'Información Útil');
