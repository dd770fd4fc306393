/*
 * Hosts the viewer control in dialogs built from resource text and checks how it answers the
 * property calls a host makes, and how a dialog fails when its control cannot be made. Each test
 * opens a dialog through ProbeDialog, whose callback runs inside the open dialog. Dumped reads the
 * control's state back as lines: a file name, then an element count or a notice.
 */
#include "platform/mfc/test_support.h"
#include "platform/viewer/viewer_control.h"

namespace viewer {
namespace {

using Lines = std::vector<std::string>;

class Hosting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dialog 201 holds the control at id 241 under its class id in lower case; 5 names a class
        // no control is registered as; 6 names the control's class in upper case with a stored
        // state file that does not exist.
        mfc::test::UseResources("DIALOG 201 200 150 \"Anteprima\"\n"
                                "activex 241 0 0 200 130 \"{8718c658-8956-11d2-bd21-0060b0a12a50}\"\n"
                                "END\n"
                                "DIALOG 5 100 80 \"Altro\"\n"
                                "activex 7 0 0 100 60 \"{00000000-0000-0000-0000-000000000000}\"\n"
                                "END\n"
                                "DIALOG 6 100 80 \"Stato\"\n"
                                "activex 241 0 0 100 60 \"{8718C658-8956-11D2-BD21-0060B0A12A50}\" \"none.state\"\n"
                                "END\n");
    }
};

Lines Dumped(CWnd& control)
{
    // The reference cast throws std::bad_cast when the window is not a hosted control, so a test
    // fails at once rather than reading another window.
    return dynamic_cast<mfc::HostedControl&>(*control.GetSafeHwnd()).DumpLines();
}

TEST_F(Hosting, TheFilePropertyIsPutAsThePreviewPutsItAndOtherFormsAreRefused)
{
    const std::string missing = "/nonexistent/\xc3\xa8.cxf";
    const Lines notice = {missing, "Impossibile aprire il file \"" + missing + "\": file non trovato."};
    std::string err;
    mfc::test::ProbeDialog dialog(201, [&](mfc::test::ProbeDialog& d) {
        CWnd viewer;   // as the preview binds its member to the control
        viewer.Attach(d.GetDlgItem(241)->GetSafeHwnd());
        EXPECT_EQ(Dumped(viewer), (Lines{"", "0 elementi"}));   // no stored state: no file
        // Dispatch id 3 is the string property the file is put through; the wide path reaches the
        // notice as UTF-8.
        viewer.InvokeHelper(3, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BSTR, L"/nonexistent/\u00e8.cxf");
        EXPECT_EQ(Dumped(viewer), notice);

        ::testing::internal::CaptureStderr();
        // Each refused call below writes one line to standard error and leaves the shown state as
        // it was.
        viewer.InvokeHelper(4, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BSTR, L"x");
        viewer.InvokeHelper(3, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR, L"x");
        viewer.InvokeHelper(3, DISPATCH_PROPERTYGET, VT_BSTR, nullptr, VTS_BSTR, L"x");
        viewer.InvokeHelper(3, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, "\x03", 7);
        viewer.InvokeHelper(3, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, static_cast<const char*>(nullptr));
        CWnd plain;
        // A window with no hosted control behind it is refused too, the last of the expected
        // lines.
        plain.InvokeHelper(3, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BSTR, L"x");
        err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Dumped(viewer), notice);

        static BYTE params[] = VTS_BSTR;   // the form the generated wrappers use; null is the empty string
        viewer.InvokeHelper(3, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, static_cast<const wchar_t*>(nullptr));
        EXPECT_EQ(Dumped(viewer), (Lines{"", "0 elementi"}));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(err, "parcelio: InvokeHelper(4) refused: the control has no such string property\n"
                   "parcelio: InvokeHelper(3) refused: only a string property put is supported\n"
                   "parcelio: InvokeHelper(3) refused: only a string property put is supported\n"
                   "parcelio: InvokeHelper(3) refused: only a string property put is supported\n"
                   "parcelio: InvokeHelper(3) refused: only a string property put is supported\n"
                   "parcelio: InvokeHelper(3) refused: the window is no hosted control\n");
}

TEST_F(Hosting, ADialogWhoseControlCannotBeMadeDoesNotOpen)
{
    // Neither dialog opens: DoModal gives -1 before the callback runs, and standard error names
    // why.
    for (UINT id : {5u, 6u}) {
        bool opened = false;
        mfc::test::ProbeDialog dialog(id, [&](mfc::test::ProbeDialog&) { opened = true; });
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(dialog.DoModal(), -1) << id;
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(opened);
        EXPECT_NE(err.find(id == 5 ? "no control registered as {00000000" : "stored state none.state: missing"),
                  std::string::npos)
            << err;
    }
}

}  // namespace
}  // namespace viewer
