-- Plan types: 1 holds the personality suggestions, every other type is a route type.
INSERT INTO tu_planType VALUES (1, 'Sugestões Vip', 'Vip suggestions', 'Suggestions Vip', 'Sugerencias Vip', 1, '2024-01-10 09:00:00');
INSERT INTO tu_planType VALUES (2, 'Roteiros a pé', 'Walking routes', 'Itinéraires à pied', 'Rutas a pie', 1, '2024-01-10 09:00:00');
INSERT INTO tu_planType VALUES (3, 'Comer e beber', 'Food and drink', 'Manger et boire', 'Comer y beber', 1, '2024-01-10 09:00:00');
INSERT INTO tu_planType VALUES (4, 'Arte e cultura', 'Art and culture', 'Art et culture', 'Arte y cultura', 1, '2024-02-01 10:30:00');
INSERT INTO tu_planType VALUES (5, 'Em família', 'With the family', 'En famille', 'En familia', 1, '2024-02-01 10:30:00');
INSERT INTO tu_planType VALUES (6, 'Passeios de barco', 'Boat trips', 'Promenades en bateau', 'Paseos en barco', 0, '2024-03-15 16:00:00');
