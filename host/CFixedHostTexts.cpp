/*
 * Moves the five texts, taken by value, into the object, so that its getters answer from its own
 * strings and never from the caller's.
 */
#include "host/CFixedHostTexts.h"

#include <utility>

CFixedHostTexts::CFixedHostTexts(std::string documentName, std::string documentFullName,
                                 std::string selection, std::string projectName, std::string loginName)
    : m_documentName(std::move(documentName)),
      m_documentFullName(std::move(documentFullName)),
      m_selection(std::move(selection)),
      m_projectName(std::move(projectName)),
      m_loginName(std::move(loginName)) {}
