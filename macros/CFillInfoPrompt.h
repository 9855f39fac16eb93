#pragma once
// Asks each prompt in a fresh "Fill Information" dialog, from the dialog
// resources of the given module, with no owner window.
#include <windows.h>

#include <string>

#include "macros/IUserPrompt.h"

class CFillInfoPrompt : public IUserPrompt {
public:
    explicit CFillInfoPrompt(HINSTANCE module) : m_module(module) {}

    std::string AskUser(const std::string& label) override;

private:
    HINSTANCE m_module;
};
