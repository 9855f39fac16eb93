#pragma once
// A test that plays Developer Studio: TAVELIN.dll registered in this test
// program's private Wine prefix, a fresh stand-in IDE with its model, and a
// scratch folder that the add-in takes for its own directory (its "FileName"
// points there), so that each test writes the "CommTemp.txt" and "Macro.txt"
// it needs.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "AddinTestSupport.h"
#include "idestandin/CStandInIde.h"
#include "idestandin/CStandInModel.h"
#include "idestandin/CUiScript.h"

class CAddInFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the two files into the scratch folder and connects for the first
    // time with "FileName" inside it. Check HasFatalFailure() afterwards.
    void ConnectWith(const std::string& templates, const std::string& macros = std::string());
    // "FileName" for a DLL lying in the scratch folder.
    std::string FileNameInScratch() const { return m_dir.File("TAVELIN.dll"); }

    // Runs a registered command (by command name) or a method (by its name)
    // while script acts on the windows it shows; reports the script's failures.
    void RunCommand(const std::string& commandName, standin::CUiScript& script);
    void InvokeMethod(const std::string& methodName, standin::CUiScript& script);
    void RunCommand(const std::string& commandName);

    // Opens the active text document "Parser.cpp" with text; the caret at 0.
    void OpenParserCpp(const std::string& text);
    // The active document's text, shown readable when it is not the one expected.
    void ExpectDocument(const std::string& expected);

    standin::CStandInModel& Model() { return *m_model; }
    standin::CStandInIde& Ide() { return *m_ide; }

    std::shared_ptr<standin::CStandInModel> m_model;
    std::unique_ptr<standin::CStandInIde> m_ide;
    CTempDirectory m_dir;

private:
    void Report(const std::vector<std::string>& failures, HRESULT hr, const std::string& what);
    bool m_comInitialised = false;
};
