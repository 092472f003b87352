// The desktop services on this system: whether a program is registered for PDF documents, and
// the real question box.

#include "platform/Desktop.h"

#include "../../support/AppFixture.h"
#include "../../support/CaseName.h"
#include "../../support/FakeDesktop.h"
#include "../../support/RunLater.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <string>
#include <utility>
#include <vector>

namespace {

using Platform::TAnswer;

// Files pairs a path below the fake desktop with the text to write there; Registered is the answer
// expected once they are all in place.
struct TDesktopCase {
    const char* Name;
    std::vector<std::pair<const char*, const char*>> Files;
    bool Registered;
};

// Carries only the parameter type. The files belong to the test body, where they have to be
// written before the question is asked.
class PdfViewer : public ::testing::TestWithParam<TDesktopCase> {};

TEST_P(PdfViewer, CountsOnlyInstalledAssociations) {
    TFakeDesktop desktop;
    for (const auto& [path, text] : GetParam().Files)
        desktop.Write(path, text);
    EXPECT_EQ(Platform::PdfHandlerRegistered(), GetParam().Registered);
}

// An association counts only when its desktop entry exists: ProgramNotInstalled has the cache line
// but no entry and gives false, while AddedBySystemConfig names a missing other.desktop first and
// still finds viewer.desktop behind it. Types must match whole, so application/pdfx does not count
// as application/pdf. The user's list outranks the system's, both when removing and when adding.
// An entry in a subfolder is named with a dash for the slash, so kde/viewer.desktop is
// kde-viewer.desktop.
INSTANTIATE_TEST_SUITE_P(
    Associations, PdfViewer,
    ::testing::Values(
        TDesktopCase{"NothingAtAll", {}, false},
        TDesktopCase{"CacheOfTheSystem",
                     {{"data/applications/viewer.desktop", TFakeDesktop::ViewerEntry},
                      {"data/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=viewer.desktop;\n"}},
                     true},
        TDesktopCase{"UserDefault",
                     {{"data-home/applications/viewer.desktop", TFakeDesktop::ViewerEntry},
                      {"config-home/mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop\n"}},
                     true},
        TDesktopCase{
            "AddedBySystemConfig",
            {{"data/applications/viewer.desktop", TFakeDesktop::ViewerEntry},
             {"config/mimeapps.list", "[Added Associations]\napplication/pdf=other.desktop;viewer.desktop;\n"}},
            true},
        TDesktopCase{"ProgramNotInstalled",
                     {{"data/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=viewer.desktop;\n"}},
                     false},
        TDesktopCase{"OnlyOtherTypes",
                     {{"data/applications/viewer.desktop", TFakeDesktop::ViewerEntry},
                      {"data/applications/mimeinfo.cache",
                       "[MIME Cache]\napplication/pdfx=viewer.desktop;\napplication/postscript=viewer.desktop;\n"}},
                     false},
        TDesktopCase{"RemovedByTheUser",
                     {{"data/applications/viewer.desktop", TFakeDesktop::ViewerEntry},
                      {"data/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=viewer.desktop;\n"},
                      {"config-home/mimeapps.list", "[Removed Associations]\napplication/pdf=viewer.desktop;\n"}},
                     false},
        TDesktopCase{"UserAddsWhatTheSystemRemoved",
                     {{"data/applications/viewer.desktop", TFakeDesktop::ViewerEntry},
                      {"config/mimeapps.list", "[Removed Associations]\napplication/pdf=viewer.desktop;\n"},
                      {"config-home/mimeapps.list", "[Added Associations]\napplication/pdf=viewer.desktop;\n"}},
                     true},
        TDesktopCase{"InASubfolder",
                     {{"data/applications/kde/viewer.desktop", TFakeDesktop::ViewerEntry},
                      {"data/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=kde-viewer.desktop;\n"}},
                     true}),
    CaseName<TDesktopCase>);

const char* const Title = "Acrobat Reader 5.05POL";
const char* const Question = "Czy zainstalować program Acrobat Reader 5.05POL\n"
                             "pozwalający na przeglądanie i drukowanie plików PDF?";

// The box needs the application's event loop, as the menu has it.
using QuestionBox = TAppFixture;

// AskYesNo returns only when the box is answered or closed, so the closing has to be scheduled
// before the call and runs inside its wait. The flag tells a box that was shown and closed from
// one that never appeared.
TEST_F(QuestionBox, RealQuestionBoxGoesWithTheMenu) {
    bool shown = false;
    const TRunLater close(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) shown = true;
        // Stands outside the loop, so the questions are closed whether or not a visible box was
        // found.
        Platform::CloseQuestions();
    });
    EXPECT_EQ(Platform::AskYesNo(Title, Question), TAnswer::Closed);
    EXPECT_TRUE(shown);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox*>(w) && w->isVisible()) << "the box stayed open";
}

TEST_F(QuestionBox, RealQuestionBoxLeavesTheMenuWindowWorking) {
    bool asked = false;
    // Both flags start at the value that fails the test, so a lambda that finds no box cannot pass
    // unnoticed.
    bool modal = true;
    // Runs inside the box's wait: looks at the box, then answers it.
    const TRunLater answer(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                asked = box->windowTitle() == QString::fromUtf8(Title) && box->text() == QString::fromUtf8(Question);
                // Looks at the box's own setting and at the whole application, since a modal
                // widget of either kind would keep input from the menu window.
                modal = box->isModal() || QApplication::activeModalWidget() != nullptr;
                // The click comes last because it ends the question; the title, text and modality
                // must be read while the box is still open.
                box->button(QMessageBox::Yes)->click();
            }
    });
    EXPECT_EQ(Platform::AskYesNo(Title, Question), TAnswer::Yes);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(modal);
}

} // namespace
