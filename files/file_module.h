#pragma once
// Character files: saving the character as an XML character file, reading one back, the open
// requests of the system, and the File menu's Save and Open commands.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace FileModule {

// The dates of the character file opened last; emptied by the reset.
extern QString creation_date;
extern QString modification_date;

// Today's date as the save writes it; tests fix the day.
extern std::function<QDate()> Today;

// The largest file the loader reads: real character files hold a few kilobytes.
inline constexpr qint64 MaxFileBytes = 2 * 1024 * 1024;
// The most entries one list of a character file may hold (the rules know about a hundred skills).
inline constexpr int MaxListEntries = 1000;

// ---- Opening (character_file_open.cpp) ----

// Loads a character file; an empty path does nothing. The file is read and checked whole first:
// one that can't be loaded gets one message and changes nothing. Only a file that is taken resets
// the character, shows page 7 and is applied.
void DoOpen(const QString& item);
// A characteristic digit "0" to "9", "A" to "F" as 0 to 15; any other text 0.
int unhx(const QString& text);
// The decimal number at the start of text, cut to a whole number in 32-bit range; else 0.
int Int(const QString& text);

// One list entry as the file holds it.
struct ListEntry {
  QString name;
  QString count;
};

// A character as a character file holds it, as text: what the save writes and the loader takes
// (the table of character_fields.h says which attribute holds which member).
struct CharacterRecord {
  QString creationDate, modificationDate;
  QString name, nobleTitle;
  QString strength, dexterity, endurance, intelligence, education, social;
  QString age, collegeGrad, collegeHonors, cash;
  QString kmrMember;  // written only: the loader takes it from the possessions
  QString homeUWP;
  QString line, branch, terms, officer, rank, rankNumber, academyGrad, academyHonors;
  std::vector<ListEntry> assignments, skills, possessions;
  QString log;

  // The six characteristic digits, Strength to Social.
  static constexpr QString CharacterRecord::*Characteristics[6] = {
      &CharacterRecord::strength,     &CharacterRecord::dexterity, &CharacterRecord::endurance,
      &CharacterRecord::intelligence, &CharacterRecord::education, &CharacterRecord::social};
};

// Reads a character file's bytes without touching the character. False with the one message
// for the user when the file can't be loaded, or holds a value that no save of the program could
// have written; fileName names it in the message.
bool ReadCharacterFile(const QByteArray& bytes, const QString& fileName, CharacterRecord& record,
                       QString& message);

// ---- Saving (character_file_save.cpp) ----

// The Save command: the save dialog, then the file written whole or not at all.
void SaveCharacter();
// The six characteristic digits of the store, Strength to Social.
QStringList CharacteristicDigits();
// The suggested file name: the character's name, or its line and digits, with ".qdx4"; made safe
// for the file system.
QString SuggestedFileName(const QStringList& digits);
// The character file's text for the given date text and digits; false with error on failure.
bool CharacterFileText(const QString& date, const QStringList& digits, QByteArray& text,
                       QString& error);

// ---- Requests and start-up (file_module.cpp) ----

// An open request from the system (command line, desktop, a drop, a second start): loaded at
// once, or, while a sheet or message is showing, once it has been answered
// (platform::WhenAnswered), as the menu commands wait.
void RequestOpen(const QString& item);

// The File menu's Open and Save commands, run as the menu dispatch runs them: now, or once the
// sheet showing has been answered; always handled.
bool OpenCommand();
bool SaveCommand();
// Lets character files be dropped anywhere on the main window (installed once).
void AcceptDrops();

}  // namespace FileModule
