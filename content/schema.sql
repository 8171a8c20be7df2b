-- Tables of the Calvessa content database. Localised texts have one column per content
-- language (pt, en, fr, es). Latitude, longitude and average_cost carry no declared type
-- so that values written as text stay text (readers convert them).

CREATE TABLE tu_categories (
    id             INTEGER PRIMARY KEY,
    description_pt TEXT NOT NULL,
    description_en TEXT NOT NULL,
    description_fr TEXT NOT NULL,
    description_es TEXT NOT NULL
);

CREATE TABLE tu_poiType (
    id             INTEGER PRIMARY KEY CHECK (id <> 0),
    id_category    INTEGER NOT NULL REFERENCES tu_categories (id),
    description_pt TEXT NOT NULL,
    description_en TEXT NOT NULL,
    description_fr TEXT NOT NULL,
    description_es TEXT NOT NULL
);

CREATE TABLE tu_poi (
    id                  INTEGER PRIMARY KEY,
    idPoiType           INTEGER NOT NULL REFERENCES tu_poiType (id),
    active              INTEGER NOT NULL,
    designation_pt      TEXT NOT NULL,
    designation_en      TEXT NOT NULL,
    designation_fr      TEXT NOT NULL,
    designation_es      TEXT NOT NULL,
    description_pt      TEXT NOT NULL,
    description_en      TEXT NOT NULL,
    description_fr      TEXT NOT NULL,
    description_es      TEXT NOT NULL,
    curiosity_pt        TEXT NOT NULL,
    curiosity_en        TEXT NOT NULL,
    curiosity_fr        TEXT NOT NULL,
    curiosity_es        TEXT NOT NULL,
    file                TEXT,
    latitude            NOT NULL,
    longitude           NOT NULL,
    address_street      TEXT,
    address_postal_code TEXT,
    phone_number        TEXT,
    average_cost
);
-- No index on idPoiType: the lists scan tu_poi in id order, so POIs whose names fold to the
-- same key keep that order (the stored folded indexes break ties by id the same way).

CREATE TABLE tu_theme (
    id             INTEGER PRIMARY KEY,
    designation_pt TEXT NOT NULL,
    designation_en TEXT NOT NULL,
    designation_fr TEXT NOT NULL,
    designation_es TEXT NOT NULL
);

CREATE TABLE tu_poiTheme (
    idPoi   INTEGER NOT NULL REFERENCES tu_poi (id),
    idTheme INTEGER NOT NULL REFERENCES tu_theme (id),
    PRIMARY KEY (idPoi, idTheme)
) WITHOUT ROWID;

CREATE TABLE tu_typeCuisine (
    id             INTEGER PRIMARY KEY,
    designation_pt TEXT NOT NULL,
    designation_en TEXT NOT NULL,
    designation_fr TEXT NOT NULL,
    designation_es TEXT NOT NULL
);

CREATE TABLE tu_poiTypeCuisine (
    idPoi         INTEGER NOT NULL REFERENCES tu_poi (id),
    idTypeCuisine INTEGER NOT NULL REFERENCES tu_typeCuisine (id),
    PRIMARY KEY (idPoi, idTypeCuisine)
) WITHOUT ROWID;

CREATE TABLE tu_paymentCard (
    id          INTEGER PRIMARY KEY,
    designation TEXT NOT NULL
);

CREATE TABLE tu_poiPaymentCard (
    idPoi         INTEGER NOT NULL REFERENCES tu_poi (id),
    idPaymentCard INTEGER NOT NULL REFERENCES tu_paymentCard (id),
    PRIMARY KEY (idPoi, idPaymentCard)
) WITHOUT ROWID;

-- Exactly these seven columns in this order: the route type list unites a constant row of
-- seven values with every column of this table.
CREATE TABLE tu_planType (
    id             INTEGER PRIMARY KEY CHECK (id <> 0),
    description_pt TEXT NOT NULL,
    description_en TEXT NOT NULL,
    description_fr TEXT NOT NULL,
    description_es TEXT NOT NULL,
    active         INTEGER NOT NULL,
    created_on
);

CREATE TABLE tu_plan (
    id             INTEGER PRIMARY KEY,
    idType         INTEGER NOT NULL REFERENCES tu_planType (id),
    active         INTEGER NOT NULL,
    image          TEXT,
    title_pt       TEXT NOT NULL,
    title_en       TEXT NOT NULL,
    title_fr       TEXT NOT NULL,
    title_es       TEXT NOT NULL,
    intro_pt       TEXT NOT NULL,
    intro_en       TEXT NOT NULL,
    intro_fr       TEXT NOT NULL,
    intro_es       TEXT NOT NULL,
    description_pt TEXT NOT NULL,
    description_en TEXT NOT NULL,
    description_fr TEXT NOT NULL,
    description_es TEXT NOT NULL
);
CREATE INDEX tu_plan_by_type ON tu_plan (idType, active);

-- The key's columns come first: SQLite 3.40's integrity_check misreads the NOT NULL columns
-- of a WITHOUT ROWID table whose key columns are declared after others.
CREATE TABLE tu_planPoi (
    idPlan  INTEGER NOT NULL REFERENCES tu_plan (id),
    "order" INTEGER NOT NULL,
    idPoi   INTEGER NOT NULL REFERENCES tu_poi (id),
    PRIMARY KEY (idPlan, "order")
) WITHOUT ROWID;

CREATE TABLE tu_banner (
    id             INTEGER PRIMARY KEY,
    type_of_banner INTEGER NOT NULL CHECK (type_of_banner IN (1, 2)),
    active         INTEGER NOT NULL,
    end_date       TEXT NOT NULL,
    idList         INTEGER,
    image_normal   TEXT NOT NULL
);
CREATE INDEX tu_banner_by_list ON tu_banner (idList, type_of_banner, active);

CREATE TABLE tu_poiBanner (
    idImage INTEGER NOT NULL REFERENCES tu_banner (id),
    idPoi   INTEGER NOT NULL REFERENCES tu_poi (id),
    PRIMARY KEY (idPoi, idImage)
) WITHOUT ROWID;
