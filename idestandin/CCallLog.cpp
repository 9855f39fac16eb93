/*
 * Keeps the calls in a list guarded by a mutex and turns them into readable lines. A caller builds
 * each CallRecord with texts from ArgumentText and hands it to Add; quoting comes later, in
 * ToString, which goes by the recorded variant types. Lines and Calls work on the copy that
 * Entries returns, so the lock is not held while they format or filter.
 */
#include "idestandin/CCallLog.h"

#include "win/AnsiText.h"
#include "win/Scoped.h"

namespace standin {

namespace {

// Masking out VT_BYREF means a string passed by reference is quoted as well. The bounds test
// covers a record that has more argument texts than types.
bool IsTextual(const CallRecord& record, size_t i) {
    return i < record.types.size() && (record.types[i] & ~VT_BYREF) == VT_BSTR;
}

}  // namespace

std::string CCallLog::Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

std::string CCallLog::ArgumentText(const VARIANT& value) {
    if (value.vt & VT_BYREF) {
        // Follows the reference into a variant of its own and describes that, so a by-reference
        // boolean that is true becomes "&true".
        win::UniqueVariant target;
        if (FAILED(::VariantCopyInd(target.put(), const_cast<VARIANT*>(&value)))) return "&<unreadable>";
        return "&" + ArgumentText(target);
    }
    switch (value.vt) {
        case VT_EMPTY: return "<empty>";
        case VT_NULL: return "<null>";
        case VT_BSTR: return win::BstrToAnsi(value.bstrVal);
        case VT_BOOL: return value.boolVal ? "true" : "false";
        case VT_DISPATCH: return value.pdispVal ? "<object>" : "<nothing>";
        case VT_UNKNOWN: return value.punkVal ? "<object>" : "<nothing>";
        case VT_ERROR:
            // Any other error code leaves the switch and goes through the general conversion
            // below.
            if (value.scode == DISP_E_PARAMNOTFOUND) return "<missing>";
            break;
        default: break;
    }
    // Numbers and the rest as OLE Automation writes them, in a fixed locale.
    const LCID english = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    win::UniqueVariant text;
    // A value that has no string form, such as an array, is shown by its type number instead.
    if (FAILED(::VariantChangeTypeEx(text.put(), const_cast<VARIANT*>(&value), english, 0, VT_BSTR))) {
        return "<vt " + std::to_string(value.vt) + ">";
    }
    return win::BstrToAnsi(text.bstrVal);
}

std::string CallRecord::ToString() const {
    std::string text = object + "." + member;
    auto arg = [&](size_t i) { return IsTextual(*this, i) ? CCallLog::Quote(args[i]) : args[i]; };
    switch (kind) {
        case CallKind::Get: return text;
        case CallKind::UnknownName: return text + " <unknown name>";
        case CallKind::Put: return text + " = " + (args.empty() ? std::string("?") : arg(0));
        case CallKind::Method: break;
    }
    text += "(";
    for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + arg(i);
    return text + ")";
}

void CCallLog::Add(CallRecord record) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries.push_back(std::move(record));
}

std::vector<CallRecord> CCallLog::Entries() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_entries;
}

std::vector<std::string> CCallLog::Lines() const {
    std::vector<std::string> lines;
    // Entries locks the mutex itself, so taking m_lock here as well would lock it twice on one
    // thread.
    for (const CallRecord& record : Entries()) lines.push_back(record.ToString());
    return lines;
}

std::vector<CallRecord> CCallLog::Calls(const std::string& member) const {
    std::vector<CallRecord> found;
    for (const CallRecord& record : Entries()) {
        if (record.member == member) found.push_back(record);
    }
    return found;
}

void CCallLog::Clear() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries.clear();
}

}  // namespace standin
