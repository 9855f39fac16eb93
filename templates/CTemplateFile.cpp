#include "templates/CTemplateFile.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "templates/CTemplateText.h"
#include "templates/TemplateSyntax.h"
#include "text/TextOps.h"

const char* const CTemplateFile::kNotFound = "NOT FOUND IN FILE";
const char* const CTemplateFile::kFileCommentStart = "[FILE COMMENT]";
const char* const CTemplateFile::kFileCommentEnd = "[~FILE COMMENT]";
const char* const CTemplateFile::kFunctionCommentStart = "[FUNCTION COMMENT]";
const char* const CTemplateFile::kFunctionCommentEnd = "[~FUNCTION COMMENT]";
const char* const CTemplateFile::kChangeLogCommentStart = "[CHANGELOG COMMENT]";
const char* const CTemplateFile::kChangeLogCommentEnd = "[~CHANGELOG COMMENT]";
const char* const CTemplateFile::kExtraTemplateStart = "[ANOTHER_TEMPL_";

CTemplateFile::CTemplateFile()
    : m_fileName("Commtemp.txt"),
      m_fileCommentStart(kFileCommentStart),
      m_fileCommentEnd(kFileCommentEnd),
      m_functionCommentStart(kFunctionCommentStart),
      m_functionCommentEnd(kFunctionCommentEnd),
      m_changeLogCommentStart(kChangeLogCommentStart),
      m_changeLogCommentEnd(kChangeLogCommentEnd) {}

CTemplateFile::~CTemplateFile() = default;

void CTemplateFile::SetDirectory(const std::string& directory) { m_directory = directory; }

ReadStatus CTemplateFile::Load(const std::string& fileName) {
    return LoadFromPath(CFileAccess::JoinPath(m_directory, fileName));
}

ReadStatus CTemplateFile::LoadFromPath(const std::string& path) {
    const ReadStatus status = ReadFile(path);
    // Rebuilt from the text of the last good read also when nothing was read,
    // which leaves every template as it was.
    ExtractTemplates();
    return status;
}

void CTemplateFile::LoadText(std::string fileText) {
    m_fileText = std::move(fileText);
    ExtractTemplates();
}

void CTemplateFile::ExtractTemplates() {
    m_fileComment = FindSection(m_fileCommentStart, m_fileCommentEnd);
    m_functionComment = FindSection(m_functionCommentStart, m_functionCommentEnd);
    m_changeLogComment = FindSection(m_changeLogCommentStart, m_changeLogCommentEnd);
    ScanExtraTemplates();
    ScanLanguageSections();
}

namespace {

// The names of a language section's marker, split at commas and blanks.
std::vector<std::string> LanguageNames(const std::string& list) {
    std::vector<std::string> names;
    std::string name;
    for (const char c : list + ",") {
        if (c == ',' || c == ' ' || c == '\t') {
            if (!name.empty()) names.push_back(name);
            name.clear();
        } else {
            name += c;
        }
    }
    return names;
}

}  // namespace

// A plain marker ends with "]" where a language section's has its blank, so
// neither is ever taken for the other.
void CTemplateFile::ScanLanguageSections() {
    m_languageSections.clear();
    m_languageBodies.clear();
    const std::pair<SectionKind, const char*> fixed[] = {
        {SectionKind::File, kFileCommentStart},
        {SectionKind::Function, kFunctionCommentStart},
        {SectionKind::ChangeLog, kChangeLogCommentStart},
    };
    std::vector<std::pair<std::size_t, LanguageSection>> found;
    for (const auto& kind : fixed) {
        // "[FILE COMMENT" and the blank that begins the list of names.
        const std::string opening =
            std::string(kind.second, std::char_traits<char>::length(kind.second) - 1) + " ";
        for (std::size_t at = m_fileText.find(opening); at != std::string::npos;
             at = m_fileText.find(opening, at + 1)) {
            // A marker stands on one line and holds no other bracket.
            const std::size_t close = m_fileText.find_first_of("\r\n[]", at + 1);
            if (close == std::string::npos) break;
            if (m_fileText[close] != ']') continue;
            LanguageSection section;
            section.kind = kind.first;
            section.startMarker = m_fileText.substr(at, close + 1 - at);
            section.endMarker = "[~" + section.startMarker.substr(1);
            section.languages =
                LanguageNames(m_fileText.substr(at + opening.size(), close - at - opening.size()));
            if (!section.languages.empty()) found.emplace_back(at, std::move(section));
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& f : found) {
        m_languageBodies.push_back(FindSection(f.second.startMarker, f.second.endMarker));
        m_languageSections.push_back(std::move(f.second));
    }
    SelectLanguage([](const std::string&) { return false; });
}

std::string CTemplateFile::GetLanguageSectionBody(std::size_t index) const {
    return SectionText(m_languageBodies.at(index));
}

void CTemplateFile::SelectLanguage(const std::function<bool(const std::string&)>& isLanguage) {
    // From the plain sections, so that a choice made before leaves nothing behind.
    if (!m_fileText.empty()) {
        m_fileComment = FindSection(m_fileCommentStart, m_fileCommentEnd);
        m_functionComment = FindSection(m_functionCommentStart, m_functionCommentEnd);
        m_changeLogComment = FindSection(m_changeLogCommentStart, m_changeLogCommentEnd);
    }
    m_chosenStart[0] = kFileCommentStart;
    m_chosenEnd[0] = kFileCommentEnd;
    m_chosenStart[1] = kFunctionCommentStart;
    m_chosenEnd[1] = kFunctionCommentEnd;
    m_chosenStart[2] = kChangeLogCommentStart;
    m_chosenEnd[2] = kChangeLogCommentEnd;
    bool chosen[3] = {false, false, false};
    for (std::size_t i = 0; i < m_languageSections.size(); ++i) {
        const LanguageSection& section = m_languageSections[i];
        const int index = static_cast<int>(section.kind);
        if (chosen[index] || std::none_of(section.languages.begin(), section.languages.end(), isLanguage))
            continue;
        chosen[index] = true;
        Section& body = section.kind == SectionKind::File       ? m_fileComment
                        : section.kind == SectionKind::Function ? m_functionComment
                                                                : m_changeLogComment;
        body = m_languageBodies[i];
        m_chosenStart[index] = section.startMarker;
        m_chosenEnd[index] = section.endMarker;
    }
}

const std::string& CTemplateFile::StartMarkerOf(SectionKind kind) const {
    return m_chosenStart[static_cast<int>(kind)];
}

const std::string& CTemplateFile::EndMarkerOf(SectionKind kind) const {
    return m_chosenEnd[static_cast<int>(kind)];
}

ReadStatus CTemplateFile::Reload() { return Load(m_fileName); }

std::string CTemplateFile::GetFilePath() const { return CFileAccess::JoinPath(m_directory, m_fileName); }

ReadStatus CTemplateFile::ReadFile(const std::string& path) {
    std::string absolutePath;
    if (!CFileAccess::QueryStatus(path, absolutePath)) return ReadStatus::Missing;
    m_directory = CFileAccess::DirectoryOf(absolutePath);
    if (!CFileAccess::ReadWhole(absolutePath, m_fileText)) return ReadStatus::Unreadable;
    return ReadStatus::Read;
}

CTemplateFile::Section CTemplateFile::FindSection(const std::string& startMarker,
                                                  const std::string& endMarker) const {
    Section section;
    const text::Position start = text::Find(m_fileText, startMarker, 0);
    if (start == -1) return section;
    const text::Position bodyBegin = start + static_cast<text::Position>(startMarker.size());
    const text::Position bodyEnd = text::Find(m_fileText, endMarker, bodyBegin);
    section.state = Section::State::NotClosed;
    if (bodyEnd > bodyBegin) {
        section.state = Section::State::Body;
        section.begin = static_cast<std::size_t>(bodyBegin);
        section.end = static_cast<std::size_t>(bodyEnd);
    }
    return section;
}

std::string CTemplateFile::SectionText(const Section& section) const {
    switch (section.state) {
        case Section::State::Missing: return std::string();
        case Section::State::NotClosed: return kNotFound;
        case Section::State::Body: break;
    }
    return m_fileText.substr(section.begin, section.end - section.begin);
}

std::string CTemplateFile::TakeSection(const Section& section) {
    if (section.state != Section::State::Body) return SectionText(section);
    // Cut down where it stands: a large template is not copied.
    std::string text = std::move(m_fileText);
    text.erase(section.end);
    text.erase(0, section.begin);
    m_fileText.clear();
    m_fileComment = m_functionComment = m_changeLogComment = Section();
    for (Section& body : m_languageBodies) body = Section();
    return text;
}

namespace {

// A "[ANOTHER_TEMPL_" of the text and the first "]" after it: what a start
// marker that begins there would be.
struct MarkerAt {
    std::size_t begin;
    std::size_t close;
};

// Hashes of the text's substrings from one pass over it: two polynomial
// hashes, modulo two primes below 2^31, in one 64-bit key. Markers with equal
// keys are compared byte for byte all the same.
constexpr std::uint64_t kModuli[2] = {2147483647, 2147483629};
constexpr std::uint64_t kBases[2] = {1000003, 999983};

struct PolynomialHash {
    std::uint64_t part[2] = {0, 0};
    std::uint64_t Key() const { return part[0] << 32 | part[1]; }
};

std::uint64_t PowerModulo(std::uint64_t base, std::size_t exponent, std::uint64_t modulus) {
    std::uint64_t result = 1;
    for (; exponent != 0; exponent >>= 1) {
        if (exponent & 1) result = result * base % modulus;
        base = base * base % modulus;
    }
    return result;
}

// The hash of each marker, for markers in the order of their begins.
std::vector<std::uint64_t> MarkerHashes(const std::string& text, const std::vector<MarkerAt>& markers) {
    std::vector<std::uint64_t> hashes(markers.size());
    std::vector<PolynomialHash> atBegin(markers.size());
    PolynomialHash prefix;  // of text[0, i)
    std::size_t nextBegin = 0;
    // Ends come in the order of the begins too (each marker closes at the first "]" after it).
    std::size_t nextEnd = 0;
    for (std::size_t i = 0; i <= text.size() && nextEnd < markers.size(); ++i) {
        while (nextBegin < markers.size() && markers[nextBegin].begin == i) atBegin[nextBegin++] = prefix;
        while (nextEnd < markers.size() && markers[nextEnd].close + 1 == i) {
            const std::size_t length = markers[nextEnd].close + 1 - markers[nextEnd].begin;
            PolynomialHash marker;
            for (int h = 0; h < 2; ++h) {
                const std::uint64_t shifted =
                    atBegin[nextEnd].part[h] * PowerModulo(kBases[h], length, kModuli[h]) % kModuli[h];
                marker.part[h] = (prefix.part[h] + kModuli[h] - shifted) % kModuli[h];
            }
            hashes[nextEnd++] = marker.Key();
        }
        if (i == text.size()) break;
        for (int h = 0; h < 2; ++h)
            prefix.part[h] =
                (prefix.part[h] * kBases[h] + static_cast<unsigned char>(text[i]) + 1) % kModuli[h];
    }
    return hashes;
}

}  // namespace

// One scan: every "[ANOTHER_TEMPL_" is read once, and a marker's first
// occurrence in the text (where its body is looked up) comes from a table of
// the markers before it: a start marker holds one "]", its last byte, so each
// of its occurrences begins at a "[ANOTHER_TEMPL_" whose first "]" ends it.
void CTemplateFile::ScanExtraTemplates() {
    m_templateNames.clear();
    m_templateBodies.clear();

    std::vector<MarkerAt> markers;
    std::size_t close = std::string::npos;
    for (std::size_t at = m_fileText.find(kExtraTemplateStart); at != std::string::npos;
         at = m_fileText.find(kExtraTemplateStart, at + 1)) {
        if (close == std::string::npos || close < at) close = m_fileText.find(']', at);
        if (close == std::string::npos) break;  // nothing from here on is a marker
        markers.push_back(MarkerAt{at, close});
    }
    if (markers.empty()) return;
    const std::vector<std::uint64_t> hashes = MarkerHashes(m_fileText, markers);
    const auto keyOf = [&](std::size_t k) {
        return std::make_pair(hashes[k], markers[k].close + 1 - markers[k].begin);
    };
    const auto sameMarker = [&](std::size_t a, std::size_t b) {
        return m_fileText.compare(markers[a].begin, markers[a].close + 1 - markers[a].begin, m_fileText,
                                  markers[b].begin, markers[b].close + 1 - markers[b].begin) == 0;
    };
    struct KeyHash {
        std::size_t operator()(const std::pair<std::uint64_t, std::size_t>& key) const {
            return static_cast<std::size_t>(key.first ^ (key.second * 0x9E3779B97F4A7C15ull));
        }
    };
    std::unordered_multimap<std::pair<std::uint64_t, std::size_t>, std::size_t, KeyHash> firstOf;
    std::size_t indexed = 0;                              // markers [0, indexed) are in firstOf
    std::unordered_map<std::size_t, std::string> bodyOf;  // by the marker's first occurrence

    std::size_t k = 0;  // the marker at pos
    while (k < markers.size()) {
        for (; indexed <= k; ++indexed) {
            const auto range = firstOf.equal_range(keyOf(indexed));
            bool seen = false;
            for (auto it = range.first; it != range.second && !seen; ++it)
                seen = sameMarker(it->second, indexed);
            if (!seen) firstOf.emplace(keyOf(indexed), indexed);
        }
        std::size_t first = k;
        const auto range = firstOf.equal_range(keyOf(k));
        for (auto it = range.first; it != range.second; ++it)
            if (sameMarker(it->second, k)) first = std::min(first, it->second);

        const std::string startMarker =
            m_fileText.substr(markers[k].begin, markers[k].close + 1 - markers[k].begin);
        const std::string endMarker = "[~" + startMarker.substr(1);
        // Looked up from the start of the text: a repeated name gets the first body.
        auto body = bodyOf.find(first);
        if (body == bodyOf.end()) {
            const std::size_t bodyBegin = markers[first].begin + startMarker.size();
            const std::size_t bodyEnd = m_fileText.find(endMarker, bodyBegin);
            body = bodyOf
                       .emplace(first, bodyEnd != std::string::npos && bodyEnd > bodyBegin
                                           ? m_fileText.substr(bodyBegin, bodyEnd - bodyBegin)
                                           : std::string(kNotFound))
                       .first;
        }
        m_templateNames.push_back(
            text::ReplaceAll(text::ReplaceAll(startMarker, kExtraTemplateStart, ""), "]", ""));
        m_templateBodies.push_back(body->second);
        if (body->second == kNotFound) return;

        const std::size_t next = markers[k].close + endMarker.size();
        while (k < markers.size() && markers[k].begin < next) ++k;
    }
}

std::string_view CTemplateFile::BodyOf(const Section& section) const {
    if (section.state != Section::State::Body) return std::string_view();
    return std::string_view(m_fileText).substr(section.begin, section.end - section.begin);
}

std::vector<CTemplateFile::Fault> CTemplateFile::Faults() const {
    struct Named {
        std::string startMarker;
        std::string what;
        std::string_view body;
    };
    std::vector<Named> sections = {
        {StartMarkerOf(SectionKind::File), "the file comment", BodyOf(m_fileComment)},
        {StartMarkerOf(SectionKind::Function), "the function comment", BodyOf(m_functionComment)},
        {StartMarkerOf(SectionKind::ChangeLog), "the change-log comment", BodyOf(m_changeLogComment)},
    };
    for (std::size_t i = 0; i < m_templateNames.size() && i < m_templateBodies.size(); ++i) {
        sections.push_back({kExtraTemplateStart + m_templateNames[i] + "]",
                            "the template '" + m_templateNames[i] + "'", m_templateBodies[i]});
    }
    std::vector<Fault> faults;
    for (const Named& section : sections) {
        // Only settings lines can be at fault; a template without one is not copied.
        if (section.body.find(syntax::kSettings) == std::string_view::npos || section.body == kNotFound)
            continue;
        const std::string body(section.body);
        const CTemplateText read(body);
        if (read.Faults().empty()) continue;
        // The body begins on its start marker's line.
        const std::size_t marker = m_fileText.find(section.startMarker);
        const int first =
            marker == std::string::npos ? 1 : static_cast<int>(text::LineNumberAt(m_fileText, marker));
        for (const CTemplateText::Fault& fault : read.Faults())
            faults.push_back(Fault{section.startMarker, section.what, first + fault.line - 1, fault.message});
    }
    return faults;
}

std::vector<CTemplateFile::Fault> CTemplateFile::FaultsOf(const std::string& startMarker) const {
    std::vector<Fault> of;
    for (Fault& fault : Faults())
        if (fault.startMarker == startMarker) of.push_back(std::move(fault));
    return of;
}

std::string CTemplateFile::Told(const Fault& fault, const std::string& path) {
    return path + ", line " + std::to_string(fault.line) + ", in " + fault.what + ": " + fault.message + ".";
}
