-- The character database as it ships: six tables, and one row for every key of the three
-- key/value tables. The program only ever updates key rows in place and never inserts one,
-- so a key without a row here could never hold a value. The values are neutral; the reset
-- writes every key before a career begins. Booleans are stored as integers, 0 or 1.

CREATE TABLE Booleans (Attribute TEXT, Value INTEGER);
CREATE TABLE Characteristics (Attribute TEXT, Value INTEGER);
CREATE TABLE Strings (Attribute TEXT, Value TEXT);
CREATE TABLE Skills (Skill TEXT, Level INTEGER);
CREATE TABLE SpecialAssignments (Assignment TEXT, Number INTEGER);
CREATE TABLE Benefits (Benefit TEXT, Number INTEGER);

INSERT INTO Booleans (Attribute, Value) VALUES
  ('Officer', 0),
  ('College', 0),
  ('Academy', 0),
  ('Honors', 0),
  ('NOTC', 0);

INSERT INTO Characteristics (Attribute, Value) VALUES
  ('Strength', 0),
  ('Dexterity', 0),
  ('Endurance', 0),
  ('Intelligence', 0),
  ('Education', 0),
  ('Social', 0),
  ('Age', 0),
  ('Cash', 0),
  ('Term', 0),
  ('Assignment', 0),
  ('Rank', 0);

INSERT INTO Strings (Attribute, Value) VALUES
  ('LineType', ''),
  ('Department', '');
