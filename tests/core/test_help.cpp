// Context help and the manual: which topic a cell opens, where the help
// folder is found, what a failed request says, where the pop-up opens, and
// the manual's pages against the topic table (every topic has its page,
// every link resolves, every page is in the contents).
#include "ScriptedPresenter.h"

#include "app/HelpFiles.h"
#include "app/HelpPopupPlacement.h"
#include "app/HelpResult.h"
#include "app/HelpTopics.h"
#include "sheet/NameTables.h"
#include "sheet/cmcCellCapsule.h"
#include "sheet/cmcCellObj.h"
#include "text/OverlaySource.h"
#include "text/TextStores.h"
#include "text/cmcGTex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Attaches the English overlay and the help-topic overlay to two stores and registers them, so the
// help functions under test read their texts from these stores.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        texts_.SetSource(&kOverlayEnglish);
        helpTexts_.SetSource(&kOverlayHelpTopics);
        RegisterTextStores(&texts_, &helpTexts_);
    }
    // Unregisters the stores before they are destroyed, so no later test reaches them.
    void TearDown() override { RegisterTextStores(nullptr, nullptr); }

    cmcGTex texts_;
    cmcHelpGTex helpTexts_;
};

// Writes a file after creating its parent folders. A failed ASSERT here only leaves this helper,
// and the calling test goes on.
void WriteFile(const QString& path, const QByteArray& contents = "<html></html>") {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

// Categories in the topic table map to their topic's context number, and two categories can share
// one. Categories without a topic, CL_Null and the empty name all give 0.
TEST_F(HelpTest, CategoriesFindTheirTopicsContextNumbers) {
    const struct {
        const char* category;
        int context;
    } cases[] = {
        {"CL_Mch_Freq", 1},
        {"CL_Mch_Bank_Group", 18},
        {"CL_Disp_VMC", 19},
        {"CL_Common_MICUp", 32},
        {"CL_Common_MICDown", 32}, // two keys share a topic
        {"CL_Common_Scan_Edge", 33},
        {"CL_Common_SpSelect", 48},
        {"CL_Mch_Marine", 0},
        {"CL_Mch_Freq_DbgRef", 0}, // fields without topic
        {"CL_Common_CloneComment", 0},
        {"CL_Null", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpContextOfCategory(c.category), c.context) << c.category;

    cmcCellObj cell;
    cell.category = CL_Mch_Freq;
    cmcCellCapsule request;
    // HelpContext reads the category of the request's cell, so a request without a cell and a cell
    // without a category both give 0.
    EXPECT_EQ(HelpContext(request), 0); // no cell
    request.cell = &cell;
    EXPECT_EQ(HelpContext(request), 1);
    cell.category = kNoCategory;
    EXPECT_EQ(HelpContext(request), 0);

    EXPECT_EQ(HelpTopicOfContext(1), "IDH1001");
    EXPECT_EQ(HelpTopicOfContext(48), "IDH1048");
    // Only contexts 1 to 48 have topics; 0 and 49 give an empty name.
    EXPECT_EQ(HelpTopicOfContext(0), "");
    EXPECT_EQ(HelpTopicOfContext(49), "");
}

// A 1280 x 800 screen whose work area ends at 760 above a panel, a 300 x 300
// pop-up, and a second screen to the right of the first.
TEST(HelpPopupPlacement, OpensAtTheMouseAndStaysOnTheWorkArea) {
    const WorkArea screen{0, 0, 1280, 760};
    const WorkArea right{1280, 100, 2560, 900};
    const struct {
        const char* where;
        int x, y;
        WorkArea area;
        PopupPosition expected;
    } cases[] = {
        {"middle", 600, 300, screen, {450, 300}},
        {"top edge", 600, 5, screen, {450, 5}},
        {"left edge", 100, 300, screen, {0, 300}},
        {"at half the width", 150, 300, screen, {0, 300}},
        {"right edge", 1200, 300, screen, {980, 300}},
        {"near the bottom", 600, 700, screen, {450, 400}},
        {"exactly fits below", 600, 460, screen, {450, 460}},
        {"bottom right corner", 1270, 750, screen, {980, 450}},
        {"short work area", 600, 200, WorkArea{0, 0, 1280, 250}, {450, -50}},
        {"second screen, left edge", 1300, 200, right, {1280, 200}},
        {"second screen, near the bottom", 1500, 850, right, {1350, 550}},
    };
    // The pop-up is centred on the mouse x, so x = 600 gives 600 - 150 = 450. At x = 100 that
    // would be -50, which is pushed to the left edge 0. At x = 1200 it would end at 1350, so it is
    // pushed back to 1280 - 300 = 980. It opens at the mouse y when it fits, as 460 + 300 = 760
    // does, and otherwise moves up, so y = 700 gives 400. The short work area shows the result can
    // still start above the top.
    for (const auto& c : cases)
        EXPECT_EQ(PlaceHelpPopup(c.x, c.y, 300, 300, c.area), c.expected) << c.where;
}

TEST_F(HelpTest, HelpFolderIsFoundBesideTheProgramOrInTheInstalledDataFolder) {
    // The folder name is the same for both values passed here.
    EXPECT_EQ(HelpFolderName(0), "RW6810PN-help");
    EXPECT_EQ(HelpFolderName(1), "RW6810PN-help");

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    // The installed place is the install folder resolved against bin; cleanPath removes any "."
    // and ".." segments from it.
    const QString installed = QDir::cleanPath(bin + "/" RW_HELP_INSTALL_DIR "/RW6810PN-help");
    const QString beside = bin + "/RW6810PN-help";

    // Nothing installed: the message names the folder beside the program.
    EXPECT_EQ(FindHelpFolder(bin, "RW6810PN-help"), beside);
    // An installation without the help names the installed place.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(installed).path()));
    EXPECT_EQ(FindHelpFolder(bin, "RW6810PN-help"), installed);
    WriteFile(installed + "/index.html");
    EXPECT_EQ(FindHelpFolder(bin, "RW6810PN-help"), installed);

    // A folder beside the program wins (the build tree); an empty one does not.
    ASSERT_TRUE(QDir().mkpath(beside));
    // An empty folder beside the program does not win over the installed place; it needs an
    // index.html first.
    EXPECT_EQ(FindHelpFolder(bin, "RW6810PN-help"), installed);
    WriteFile(beside + "/index.html");
    EXPECT_EQ(FindHelpFolder(bin, "RW6810PN-help"), beside);

    // Pages are plain files in the folder: index.html holds the contents, and a topic's page is
    // the topic name plus ".html".
    EXPECT_EQ(HelpContentsPage(beside), beside + "/index.html");
    EXPECT_EQ(HelpTopicPage(beside, "IDH1001"), beside + "/IDH1001.html");
}

TEST_F(HelpTest, FailedRequestsAreReportedWithTheirIconsAndThePath) {
    // The presenter records messages instead of showing them. Of the four results, only the
    // missing file and the missing topic produce a message.
    ScriptedPresenter presenter(texts_);
    ReportHelpResult(HelpResult::kFileNotFound, "/opt/rw 6810/RW6810PN-help");
    ReportHelpResult(HelpResult::kNoTopic, "/opt/rw 6810/RW6810PN-help");
    ReportHelpResult(HelpResult::kShown, "/opt/rw 6810/RW6810PN-help");
    ReportHelpResult(HelpResult::kNoEngine, "/opt/rw 6810/RW6810PN-help");
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(presenter.shown[0].text, "Cannot find the /opt/rw 6810/RW6810PN-help file.");
    EXPECT_EQ(presenter.shown[0].style, MsgStyle::kOk | MsgStyle::kIconError);
    EXPECT_EQ(presenter.shown[1].text, "No Help topic is associated with this item.");
    EXPECT_EQ(presenter.shown[1].style, MsgStyle::kOk | MsgStyle::kIconExclamation);

    // A path with characters outside the message encoding still gives the message.
    presenter.Clear();
    ReportHelpResult(HelpResult::kFileNotFound,
                     QString::fromUtf8("/home/\xC3\xA5sa/RW6810PN-help"));
    ASSERT_EQ(presenter.shown.size(), 1u);
    // A character the message encoding cannot hold comes out as a question mark, and the rest of
    // the path is kept.
    EXPECT_EQ(presenter.shown[0].text, "Cannot find the /home/?sa/RW6810PN-help file.");
}

// The manual in the source tree, as the build copies and installs it.
class ManualTest : public HelpTest {
protected:
    // Pages are taken from the manual's source folder, not from a copied or installed one.
    static QString Page(const QString& name) { return QDir(RW_HELP_SOURCE_DIR).filePath(name); }

    static QString Read(const QString& path) {
        QFile file(path);
        // A missing or unreadable page reads as empty text, so the title checks fail for that page
        // instead of the test stopping.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Collects capture group 1 of every match of the pattern in the text, in order.
    static QStringList Captures(const QString& text, const char* pattern) {
        QStringList found;
        QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
        while (it.hasNext())
            found << it.next().captured(1);
        return found;
    }
};

TEST_F(ManualTest, EveryTopicHasItsPageAndEveryTopicNameItsNumber) {
    // Each context from 1 to 48 must name a topic whose page exists and has a non-empty title.
    for (int context = 1; context <= 48; ++context) {
        const std::string topic = HelpTopicOfContext(context);
        ASSERT_FALSE(topic.empty()) << context;
        const QString page = Page(QString::fromStdString(topic) + ".html");
        EXPECT_TRUE(QFileInfo(page).isFile()) << topic;
        EXPECT_FALSE(Captures(Read(page), "<title>([^<]+)</title>").isEmpty()) << topic;
    }
    // Every topic the categories name has a number.
    const std::string table = helpTexts_.GetEntry("GI_AppItem_Topic_ID");
    // Each line of the topic table is a category, a tab and a topic. The category alone is looked
    // up, and it must map to a context above 0.
    for (const QString& line : QString::fromStdString(table).split('\n', Qt::SkipEmptyParts)) {
        const QString category = line.section('\t', 0, 0);
        EXPECT_GT(HelpContextOfCategory(category.toStdString()), 0) << category.toStdString();
    }
}

TEST_F(ManualTest, EveryLinkResolvesAndEveryPageIsInTheContents) {
    const QDir folder(RW_HELP_SOURCE_DIR);
    const QStringList pages = folder.entryList({"*.html"}, QDir::Files);
    ASSERT_TRUE(pages.contains("index.html"));
    QSet<QString> linkedFromContents;
    for (const QString& name : pages) {
        const QString text = Read(folder.filePath(name));
        EXPECT_FALSE(Captures(text, "<title>([^<]+)</title>").isEmpty()) << name.toStdString();
        for (const QString& href : Captures(text, "href=\"([^\"]*)\"")) {
            // Links to the web are skipped; every other href must name a page in the same folder.
            if (href.startsWith("http://") || href.startsWith("https://"))
                continue;
            const QString file = href.section('#', 0, 0);
            const QString fragment = href.section('#', 1);
            // An href of only "#fragment" has an empty file part and points into the page itself.
            // Any fragment must match an id attribute in its target page.
            const QString target = file.isEmpty() ? name : file;
            const QString targetPath = folder.filePath(target);
            EXPECT_TRUE(QFileInfo(targetPath).isFile())
                << name.toStdString() << " links to " << href.toStdString();
            if (!fragment.isEmpty()) {
                EXPECT_TRUE(Read(targetPath).contains(QString("id=\"%1\"").arg(fragment)))
                    << name.toStdString() << " links to " << href.toStdString();
            }
            // Only .html targets linked from index.html count as being in the contents.
            if (name == "index.html" && target.endsWith(".html"))
                linkedFromContents.insert(target);
        }
    }
    // Every page except index.html itself must be reachable from the contents.
    for (const QString& name : pages) {
        if (name != "index.html") {
            EXPECT_TRUE(linkedFromContents.contains(name)) << name.toStdString();
        }
    }
}
