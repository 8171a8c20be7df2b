INSERT INTO tu_paymentCard VALUES (1, 'Visa');
INSERT INTO tu_paymentCard VALUES (2, 'Mastercard');
INSERT INTO tu_paymentCard VALUES (3, 'American Express');
INSERT INTO tu_paymentCard VALUES (4, 'Diners Club');
INSERT INTO tu_paymentCard VALUES (5, 'Multibanco');
INSERT INTO tu_paymentCard VALUES (6, 'JCB');
