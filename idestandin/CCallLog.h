#pragma once
// Every call the add-in makes on the stand-in's automation objects, in order.
#include <windows.h>
#include <oaidl.h>

#include <mutex>
#include <string>
#include <vector>

namespace standin {

enum class CallKind {
    Get,          // property read
    Put,          // property write
    Method,       // method call
    UnknownName,  // GetIDsOfNames with a name the object does not have
};

struct CallRecord {
    std::string object;  // "Application", "Documents", "TextDocument", "TextSelection", "Project"
    std::string member;  // as the object spells it (the caller's spelling for UnknownName)
    CallKind kind = CallKind::Method;
    std::vector<std::string> args;  // in declaration order, as text (see ArgumentText)
    std::vector<VARTYPE> types;     // the variant type of each argument as passed, VT_BYREF included

    // "Application.EnableModeless(false)", "TextSelection.Text = \"a\\r\\n\"",
    // "Documents.Count"; strings quoted, CR and LF shown as \r and \n.
    std::string ToString() const;
};

class CCallLog {
public:
    void Add(CallRecord record);
    std::vector<CallRecord> Entries() const;
    // One ToString() line per entry.
    std::vector<std::string> Lines() const;
    // Only the entries for one member (any object), e.g. "EnableModeless".
    std::vector<CallRecord> Calls(const std::string& member) const;
    size_t Count(const std::string& member) const { return Calls(member).size(); }
    void Clear();

    // The text of an argument: a string as it is (ANSI), a boolean "true" or
    // "false", a number in decimal, an object "<object>" (or "<nothing>" when
    // null), "<empty>", "<null>", "<missing>"; by-reference values "&" + the value.
    // Calls are recorded when they return, so an output argument shows the answer.
    static std::string ArgumentText(const VARIANT& value);
    // Quotes a text with \r, \n and \t visible.
    static std::string Quote(const std::string& text);

private:
    mutable std::mutex m_lock;
    std::vector<CallRecord> m_entries;
};

}  // namespace standin
