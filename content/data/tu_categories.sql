-- Main categories: the six sections of the spots screens. Their Portuguese, English and
-- Spanish names are the interface's names of the six tabs, so that a spot's category tag
-- reads alike whichever list opened it.
INSERT INTO tu_categories VALUES (1, 'Visitar', 'Visit', 'Visiter', 'Visitar');
INSERT INTO tu_categories VALUES (2, 'Comer e Beber', 'Eat & Drink', 'Manger et Boire', 'Comer y Beber');
INSERT INTO tu_categories VALUES (3, 'Alojamento', 'Accommodation', 'Hébergement', 'Alojamiento');
INSERT INTO tu_categories VALUES (4, 'Lazer', 'Leisure', 'Loisirs', 'Ocio');
INSERT INTO tu_categories VALUES (5, 'Compras', 'Shopping', 'Shopping', 'Compras');
INSERT INTO tu_categories VALUES (6, 'Informação Útil', 'Useful Information', 'Informations Utiles', 'Información Útil');
