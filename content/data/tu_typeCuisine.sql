INSERT INTO tu_typeCuisine VALUES (1, 'Portuguesa', 'Portuguese', 'Portugaise', 'Portuguesa');
INSERT INTO tu_typeCuisine VALUES (2, 'Peixe e Marisco', 'Fish and Seafood', 'Poissons et Fruits de mer', 'Pescado y Marisco');
INSERT INTO tu_typeCuisine VALUES (3, 'Vegetariana', 'Vegetarian', 'Végétarienne', 'Vegetariana');
INSERT INTO tu_typeCuisine VALUES (4, 'Italiana', 'Italian', 'Italienne', 'Italiana');
INSERT INTO tu_typeCuisine VALUES (5, 'Japonesa', 'Japanese', 'Japonaise', 'Japonesa');
INSERT INTO tu_typeCuisine VALUES (6, 'Tradicional calvessana', 'Traditional Calvessan', 'Traditionnelle calvessane', 'Tradicional calvesana');
INSERT INTO tu_typeCuisine VALUES (7, 'Internacional', 'International', 'Internationale', 'Internacional');
