#include "CAddInFixture.h"

#include <objbase.h>

using standin::CStandInIde;
using standin::CUiScript;

namespace {

// regsvr32 once per test program: its prefix is its own.
bool RegisterOnce() {
    // A failed registration is remembered too, so the later tests fail in SetUp without starting
    // regsvr32 again.
    static const bool registered = CStandInIde::RegisterServer(addintest::DllPath()) == 0;
    return registered;
}

}  // namespace

void CAddInFixture::SetUp() {
    // S_FALSE, for a thread already initialised, counts as success and needs its own
    // CoUninitialize; a failure must not be balanced by one.
    m_comInitialised = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    ASSERT_TRUE(RegisterOnce()) << "regsvr32 failed for " << addintest::DllPath();
    // Every test starts as an IDE that has never seen the add-in.
    ASSERT_TRUE(CStandInIde::DeleteAddInKey());
    m_model = standin::CStandInModel::Create();
    m_ide = std::make_unique<CStandInIde>(m_model);
}

// GoogleTest calls this even after a fatal failure in SetUp, so m_ide may still be null. The IDE
// and the model go before CoUninitialize, while COM is still up for what they hold.
void CAddInFixture::TearDown() {
    // An add-in that refused is not connected: the IDE let go of it without OnDisconnection.
    if (m_ide && m_ide->IsConnected()) m_ide->Disconnect();
    m_ide.reset();
    m_model.reset();
    if (m_comInitialised) ::CoUninitialize();
}

void CAddInFixture::ConnectWith(const std::string& templates, const std::string& macros) {
    // The files must be there before Connect, because the add-in reads them while it connects.
    m_dir.Write("CommTemp.txt", templates);
    if (!macros.empty()) m_dir.Write("Macro.txt", macros);
    standin::ConnectOptions options;
    options.fileName = FileNameInScratch();
    ASSERT_EQ(m_ide->Connect(options), S_OK) << m_ide->LastError();
    // A refusing add-in still gives S_OK from Connect; the refusal shows up here.
    ASSERT_EQ(m_ide->ConnectionResult(), VARIANT_TRUE);
}

void CAddInFixture::Report(const std::vector<std::string>& failures, HRESULT hr, const std::string& what) {
    EXPECT_EQ(hr, S_OK) << what << ": " << m_ide->LastError();
    for (const std::string& failure : failures) ADD_FAILURE() << what << ": " << failure;
}

void CAddInFixture::RunCommand(const std::string& commandName, CUiScript& script) {
    // Starts as a failure, so a command that was never run cannot pass.
    HRESULT hr = E_FAIL;
    std::vector<std::string> failures = script.RunWhile([&] { hr = m_ide->RunCommand(commandName); });
    Report(failures, hr, commandName);
}

void CAddInFixture::InvokeMethod(const std::string& methodName, CUiScript& script) {
    HRESULT hr = E_FAIL;
    std::vector<std::string> failures = script.RunWhile([&] { hr = m_ide->InvokeMethod(methodName); });
    Report(failures, hr, methodName);
}

void CAddInFixture::RunCommand(const std::string& commandName) {
    CUiScript none;
    RunCommand(commandName, none);
}

void CAddInFixture::ExpectDocument(const std::string& expected) {
    const std::string text = m_model->ActiveDocumentText();
    EXPECT_EQ(text, expected) << "document:\n"
                              << addintest::Visible(text) << "\nexpected:\n"
                              << addintest::Visible(expected);
}

void CAddInFixture::OpenParserCpp(const std::string& text) {
    standin::StandInDocument document;
    document.name = "Parser.cpp";
    document.fullName = "C:\\Work\\Projects\\Translator\\Source\\Parser.cpp";
    document.text = text;
    m_model->OpenDocument(document);
}
