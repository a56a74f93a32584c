-- Tables of the rules database. The program only reads this file, and it finds rows by
-- walking them in stored order (rowid order), so no table has an index or a key that could
-- reorder them. Text columns default to the empty text rather than NULL, because the rules
-- read every column as text or integer and treat a missing value as empty or 0.

-- Every skill with its description; Special names the skill group ("Blade Combat",
-- "Gun Combat", "Vehicle") that a specific skill is chosen from, empty otherwise.
CREATE TABLE Skills (
  Name TEXT NOT NULL,
  Description TEXT NOT NULL DEFAULT '',
  Special TEXT NOT NULL DEFAULT ''
);

-- Noble titles for Social 11 to 15; a title is taken by position in Social order.
CREATE TABLE Nobility (
  Social INTEGER NOT NULL,
  Male TEXT NOT NULL DEFAULT '',
  Female TEXT NOT NULL DEFAULT ''
);

-- Officer ranks of each department, stored in rank order; ExamRoll is the exam target for
-- reaching the row's rank, Prerequisites a display text of what that exam asks for.
CREATE TABLE Ranks (
  Department TEXT NOT NULL,
  Rank INTEGER NOT NULL,
  Title TEXT NOT NULL DEFAULT '',
  Prerequisites TEXT NOT NULL DEFAULT '',
  ExamRoll INTEGER NOT NULL DEFAULT 0
);

-- One die's skill table per department.
CREATE TABLE DepartmentSkills (
  Department TEXT NOT NULL,
  Roll INTEGER NOT NULL,
  Skill TEXT NOT NULL DEFAULT ''
);

-- One die's skill table per named service table.
CREATE TABLE ServiceSkills (
  Category TEXT NOT NULL,
  Roll INTEGER NOT NULL,
  Skill TEXT NOT NULL DEFAULT ''
);

-- Special duties by category ("Officer", "Deck Hands") and modified roll 1 to 7.
CREATE TABLE SpecialDuty (
  Rank TEXT NOT NULL,
  Roll INTEGER NOT NULL,
  Duty TEXT NOT NULL DEFAULT ''
);

-- Yearly targets by department and assignment.
CREATE TABLE SurvivalRoll (
  Department TEXT NOT NULL,
  Assignment TEXT NOT NULL,
  Roll INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE SkillsRoll (
  Department TEXT NOT NULL,
  Assignment TEXT NOT NULL,
  Roll INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE BonusRoll (
  Department TEXT NOT NULL,
  Assignment TEXT NOT NULL,
  Roll INTEGER NOT NULL DEFAULT 0
);

-- Mustering-out tables by merchant line and modified roll 1 to 7: credits, and the
-- material benefit as text.
CREATE TABLE Cash (
  Line TEXT NOT NULL,
  Roll INTEGER NOT NULL,
  Benefit INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Material (
  Line TEXT NOT NULL,
  Roll INTEGER NOT NULL,
  Benefit TEXT NOT NULL DEFAULT ''
);

-- Weapons offered by the blade and gun sheets, with the descriptions they show.
CREATE TABLE Blades (
  Blade TEXT NOT NULL,
  Description TEXT NOT NULL DEFAULT ''
);

CREATE TABLE Guns (
  Gun TEXT NOT NULL,
  Description TEXT NOT NULL DEFAULT ''
);
