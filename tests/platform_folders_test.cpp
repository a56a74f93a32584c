// The folder the file dialogs start in: the user's Documents folder where it exists, else the
// home folder, and never the folder the program was started from.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/widgets/window.h"

namespace {

// A home of the test's own, with the environment put back afterwards.
class DocumentsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(elsewhere.isValid());
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) saved.push_back(qgetenv(name));
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(".config").toUtf8());
    startFolder = QDir::currentPath();
    // The folder the program runs in holds a Documents folder of its own: it must not count.
    QDir(elsewhere.path()).mkdir("Documents");
    QDir::setCurrent(elsewhere.path());
  }
  void TearDown() override {
    QDir::setCurrent(startFolder);
    qputenv("HOME", saved[0]);
    if (saved[1].isEmpty())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", saved[1]);
  }
  // The desktop's own name for the Documents folder, as xdg-user-dirs writes it.
  void NameDocumentsFolder(const QString& relativeToHome) {
    QDir(home.path()).mkpath(".config");
    QFile f(home.filePath(".config/user-dirs.dirs"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("XDG_DOCUMENTS_DIR=\"$HOME/" + relativeToHome.toUtf8() + "\"\n");
  }
  QTemporaryDir home, elsewhere;
  std::vector<QByteArray> saved;
  QString startFolder;
};

TEST_F(DocumentsFolderTest, ItIsDocumentsWhereThatExistsElseHomeNeverTheCurrentFolder) {
  // columns: the folder user-dirs.dirs names (none: no file), the folders made under home,
  // the folder expected under home ("" for home itself)
  // clang-format off
  const struct {
    const char* named;
    std::vector<const char*> made;
    const char* expected;
  } cases[] = {
      {nullptr,   {},                      ""},
      {nullptr,   {"Documents"},           "Documents"},
      {"Papiers", {"Papiers"},             "Papiers"},
      {"Papiers", {"Documents"},           ""},
      {nullptr,   {"Documents/Nested"},    "Documents"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.named ? c.named : "-") + " / " + c.expected);
    QDir(home.path()).removeRecursively();
    QDir().mkpath(home.path());
    if (c.named) NameDocumentsFolder(c.named);
    for (const char* folder : c.made) QDir(home.path()).mkpath(folder);
    const QString expected =
        QDir(*c.expected ? home.filePath(c.expected) : home.path()).absolutePath();
    EXPECT_EQ(platform::DocumentsFolder(), expected);
    EXPECT_NE(platform::DocumentsFolder(), QDir::currentPath());
  }
}

}  // namespace
