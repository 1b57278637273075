// How the program names itself to the desktop: the id of the desktop entry
// that is installed, and the icon from the theme or, without one, built in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "MessageBoxes.h"
#include "ProgramIdentity.h"

namespace {

const QString kDesktopFolder = QStringLiteral(DESKTOP_FOLDER);

// Premultiplied, as a pixmap holds it, so that pictures compare exactly.
QImage Premultiplied(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage IconPicture(const QIcon& icon) {
    return Premultiplied(icon.pixmap(48, 48).toImage());
}

TEST(ProgramIdentity, NamesTheDesktopEntryThatIsInstalledWithItsIcon) {
    App::IdentifyProgram();
    // The boxes carry the title; Qt's display name stays unset, since Qt would
    // append it to the titles the window writes.
    EXPECT_EQ(Platform::ApplicationTitle(), QStringLiteral("Perlin Noise"));
    EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
    const QString entryPath =
        QDir(kDesktopFolder).filePath(QGuiApplication::desktopFileName() + ".desktop");
    ASSERT_TRUE(QFile::exists(entryPath)) << entryPath.toStdString();
    QSettings entry(entryPath, QSettings::IniFormat);
    EXPECT_EQ(entry.value("Desktop Entry/Icon").toString(), QGuiApplication::desktopFileName());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

// An icon theme holding the program's icon as a plain red square.
class IconTheme : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const QDir theme(folder.filePath("hicolor"));
        ASSERT_TRUE(theme.mkpath("48x48/apps"));
        QFile index(theme.filePath("index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(
            "[Icon Theme]\nName=hicolor\nDirectories=48x48/apps\n\n"
            "[48x48/apps]\nSize=48\nType=Fixed\n");
        index.close();
        themed = QImage(48, 48, QImage::Format_ARGB32);
        themed.fill(Qt::red);
        ASSERT_TRUE(themed.save(theme.filePath("48x48/apps/" + App::kDesktopId + ".png")));
        previousPaths = QIcon::themeSearchPaths();
        previousTheme = QIcon::themeName();
    }
    void TearDown() override {
        QIcon::setThemeSearchPaths(previousPaths);
        QIcon::setThemeName(previousTheme);
    }

    QTemporaryDir folder;
    QImage themed;
    QStringList previousPaths;
    QString previousTheme;
};

TEST_F(IconTheme, TheInstalledIconComesFirstAndTheBuiltInOneStandsInForIt) {
    QIcon::setThemeName(QStringLiteral("hicolor"));
    QIcon::setThemeSearchPaths({folder.path()});
    EXPECT_EQ(IconPicture(App::ProgramIcon()), Premultiplied(themed));

    QIcon::setThemeSearchPaths({QDir(folder.path()).filePath("nothing")});
    const QImage builtIn(QDir(kDesktopFolder).filePath(App::kDesktopId + ".png"));
    EXPECT_EQ(IconPicture(App::ProgramIcon()), Premultiplied(builtIn));
}

}  // namespace
