/*
 * Runs the add-in's commands against the active document of the IDE. A writing command passes
 * through RunWritingCommand, whose body checks the document, refuses templates with faults, builds
 * the whole text with the expansion engine and only then writes it through host access. The engine
 * works with the prompt, clock and host access held as members of the same object, so these share
 * its lifetime. The application, the directory and the comment files have to be set up in that
 * order before a command runs. Calls that arrive through IDispatch are passed to the cached type
 * information, which leads them back to the ICommands methods.
 */
#include "addin/CCommands.h"

#include <new>

#include "fileio/CFileAccess.h"
#include "comments/CCommentRecogniser.h"
#include "comments/CCommentUpdate.h"
#include "options/COptionsSheet.h"
#include "resources/resource.h"
#include "server/CServerModule.h"
#include "server/CTypeInfoCache.h"
#include "comments/CCommentFinder.h"
#include "declarations/CDeclarationReader.h"
#include "win/CDispatchCaller.h"
#include "templates/CTemplateFault.h"
#include "win/ErrorBox.h"

using tavelin::CServerModule;
using tavelin::CTypeInfoCache;
using win::CDispatchCaller;

namespace {

const char kTemplateFileName[] = "CommTemp.txt";
const char kMacroFileName[] = "Macro.txt";

HINSTANCE Module() { return CServerModule::Instance().ModuleInstance(); }

}  // namespace

HRESULT CCommands::Create(CCommands** out) {
    if (!out) return E_POINTER;
    *out = new (std::nothrow) CCommands();
    // The nothrow form leaves *out null when no memory is left for the object, so the failure can
    // be answered as a result code.
    if (!*out) return E_OUTOFMEMORY;
    (*out)->AddRef();
    return S_OK;
}

CCommands::CCommands() : m_prompt(Module()) {
    // The engine is given the addresses of members declared after it. They are handed over here in
    // the body, where all members have been constructed; in the initializer of m_expander they
    // would not exist yet.
    m_expander.SetUserPrompt(&m_prompt);
    m_expander.SetClock(&m_clock);
}

// The application is released before the members are destroyed. m_host still holds the bare
// pointer at that moment, which is harmless because its destructor only clears it.
CCommands::~CCommands() { m_hostApplication.reset(); }

void CCommands::SetHostApplication(win::ComPtr<IDispatch> application) {
    m_hostApplication = std::move(application);
    // m_host gets a bare pointer and adds no reference. m_hostApplication keeps the application
    // alive for it, so the member has to be assigned first and both must change together.
    m_host.SetApplication(m_hostApplication.get());
    m_expander.SetHostAccess(&m_host);
}

// The template store and the engine each look for their own file, so both need the directory. It
// must be set before LoadCommentFiles, which passes bare file names.
void CCommands::SetAddInDirectory(const std::string& directory) {
    m_templates.SetDirectory(directory);
    m_expander.SetDirectory(directory);
}

// The two files are independent: the macro file is read even when the template file was
// unreadable, so up to two messages can appear. Results other than Unreadable pass without a
// message.
void CCommands::LoadCommentFiles() {
    // Each message names the file its store tried to read: the template store
    // has moved to the directory where it found the file, and the macro store
    // keeps the absolute path it resolved.
    if (m_templates.Load(kTemplateFileName) == ReadStatus::Unreadable)
        win::ShowUnreadableFile(CFileAccess::JoinPath(m_templates.GetDirectory(), kTemplateFileName));
    if (m_expander.LoadMacroFile(kMacroFileName) == ReadStatus::Unreadable)
        win::ShowUnreadableFile(m_expander.GetMacroFilePath());
}

bool CCommands::AnswersInterface(REFIID iid) const {
    return ::IsEqualIID(iid, IID_IDispatch) || ::IsEqualIID(iid, IID_ICommands);
}

HRESULT CCommands::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT CCommands::GetTypeInfo(UINT /*index*/, LCID locale, ITypeInfo** out) {
    // GetTypeInfoCount reports a single type information, so the index is not needed to choose
    // one.
    return CTypeInfoCache::Commands().GetTypeInfo(locale, out);
}

HRESULT CCommands::GetIDsOfNames(REFIID /*iid*/, LPOLESTR* names, UINT count, LCID locale, DISPID* dispIds) {
    return CTypeInfoCache::Commands().GetIDsOfNames(names, count, locale, dispIds);
}

HRESULT CCommands::Invoke(DISPID dispId, REFIID /*iid*/, LCID locale, WORD flags, DISPPARAMS* params,
                          VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    // The cast selects the ICommands part of the object. The class has a second base,
    // IMacroPageCommands, and the type information must call through the interface it describes.
    return CTypeInfoCache::Commands().Invoke(static_cast<ICommands*>(this), dispId, locale, flags, params,
                                             result, exception, argumentError);
}

void CCommands::EnableModeless(bool enable) {
    if (!m_hostApplication) return;
    CDispatchCaller(m_hostApplication.get()).Call(L"EnableModeless", {CDispatchCaller::Bool(enable)});
}

void CCommands::ShowNotTextDocument() const {
    win::ShowErrorBox(CServerModule::Instance().LoadResourceString(IDS_NOT_TEXT_DOCUMENT));
}

void CCommands::ShowRefusedText() const {
    win::ShowErrorBox(
        "The document did not take the text, so nothing was written into it. It may be read-only.");
}

void CCommands::ShowExpansionTooLarge(const CExpansionTooLarge& tooLarge) const {
    // Shifting by 20 bits divides by 1,048,576 and drops the remainder: a limit of 16,777,216
    // bytes is shown as 16 MiB.
    const std::size_t mebibytes = tooLarge.GetLimit() >> 20;
    win::ShowErrorBox("The expanded template would be larger than " + std::to_string(mebibytes) +
                      " MiB, so nothing was written (do user macros in Macro.txt expand each other?).");
}

// Nothing was written when body threw: the text is put in place in one step,
// last. The user learns why, since what was typed into the prompts is lost.
void CCommands::RunWritingCommand(const std::function<void()>& body) {
    EnableModeless(false);
    try {
        // The handlers are tried from top to bottom. The first two take exceptions that carry
        // details for their message, so they stand before the general ones.
        body();
    } catch (const CExpansionTooLarge& tooLarge) {
        ShowFailure([&] { ShowExpansionTooLarge(tooLarge); });
    } catch (const CTemplateFault& fault) {
        ShowFailure([&] {
            win::ShowErrorBox(std::string("The template cannot be expanded, ") + fault.what() +
                              ". Nothing was written.");
        });
    } catch (const std::bad_alloc&) {
        ShowFailure([] {
            win::ShowErrorBox("There was not enough memory to expand the template, so nothing was written.");
        });
    } catch (...) {
        ShowFailure([] {
            win::ShowErrorBox(
                "The template could not be expanded because of an error in Tavelin, so nothing "
                "was written.");
        });
    }
    // No handler throws again and ShowFailure swallows what its message throws, so control gets
    // here after a failure too. The modeless windows stay disabled until the user has closed the
    // message.
    EnableModeless(true);
}

// A message that fails in its turn (no memory left for its text) is not shown:
// no exception may reach the IDE.
void CCommands::ShowFailure(const std::function<void()>& show) {
    try {
        show();
    } catch (...) {}
}

bool CCommands::WriteIntoDocument(const std::string& text, SelectionPlacement placement) {
    if (m_host.PutSelectionText(text, placement)) return true;
    ShowRefusedText();
    return false;
}

// startMarker names the template section whose faults matter for this command. buildComment may
// ask the user questions, so it runs only after both checks have passed. Its result is complete
// before WriteIntoDocument is entered, which means an exception during expansion leaves the
// document as it was.
void CCommands::InsertComment(const char* startMarker, const std::function<std::string()>& buildComment) {
    RunWritingCommand([&] {
        if (!m_host.IsTextDocumentActive()) {
            ShowNotTextDocument();
            return;
        }
        if (RefusesFaults(m_templates.FaultsOf(startMarker))) return;
        WriteIntoDocument(buildComment(), SelectionPlacement::InFront);
    });
}

bool CCommands::RefusesFaults(const std::vector<CTemplateFile::Fault>& faults) const {
    if (faults.empty()) return false;
    win::ShowErrorBox(CTemplateFile::Told(faults.front(), m_templates.GetFilePath()) +
                      " Nothing was written; mend the template and press \"Reload Comment Template\" in the "
                      "options.");
    return true;
}

// Host access returns an empty text when there is no selection object or the read fails, so the
// engine can receive an empty declaration here.
std::string CCommands::BuildFunctionComment() {
    // The declaration is read before the template is fetched.
    const std::string declaration = m_host.GetSelectionText();
    return m_expander.ExpandFunctionComment(m_templates.GetFunctionComment(), declaration);
}

HRESULT CCommands::UpdateComment() {
    RunWritingCommand([&] {
        if (!m_host.IsTextDocumentActive()) {
            ShowNotTextDocument();
            return;
        }
        UpdateSelectedComment();
    });
    return S_OK;
}

namespace {

// The declaration below a comment is known only once the comment is: where
// the comment was read with other arguments, it is read again with them.
void ReadForArguments(const CCommentFinder& finder, CCommentRecogniser& recogniser,
                      const std::string& selection, DeclarationSyntax syntax, CommentVerdict& verdict) {
    // This refers into verdict, which the last statement may overwrite with the second reading. It
    // must not be used after that move.
    const FoundComment& found = verdict.comment;
    const std::vector<std::string> arguments =
        CDeclarationReader(syntax).Arguments(selection.substr(found.comment.length));
    if (!found.NamesOtherArgumentsThan(arguments)) return;
    recogniser.SetArgumentHints(arguments);
    CommentVerdict again = finder.FindAtStart(selection);
    // The arguments were taken from the text behind the first reading. A second reading of another
    // stretch would belong to a different declaration, so it is discarded and the first one
    // stands.
    if (again.kind == CommentVerdict::Kind::Found && again.comment.CoversTheSameStretchAs(found))
        verdict = std::move(again);
}

}  // namespace

// The selection holds the comment and what follows it (a function comment's
// declaration); only the comment changes, written with today's names and
// macros and the answers that stood in it. Only what is new is asked.
void CCommands::UpdateSelectedComment() {
    // Which template produced the comment is not known yet. The faults are therefore asked for
    // without a marker, unlike in InsertComment, which knows its section.
    if (RefusesFaults(m_templates.Faults())) return;
    const std::string selection = m_host.GetSelectionText();
    CCommentRecogniser recogniser(m_expander.GetMacroNames(), m_expander.GetMacroValues());
    recogniser.SetHostHints(m_host.GetDocumentName(), m_host.GetDocumentFullName(), std::string(),
                            m_host.GetActiveProjectName(), m_host.GetLoginName());
    // The finder must work with this very recogniser: ReadForArguments later gives it argument
    // hints and expects the finder's next search to use them.
    const CCommentFinder finder(CCommentFinder::TemplatesOf(m_templates), recogniser);
    CommentVerdict verdict = finder.FindAtStart(selection);
    if (verdict.kind == CommentVerdict::Kind::Overlapping) {
        win::ShowErrorBox(
            "The selection begins with lines that read as two comments that overlap, so neither is taken. "
            "Nothing was changed.");
        return;
    }
    if (verdict.kind != CommentVerdict::Kind::Found) {
        win::ShowErrorBox(CServerModule::Instance().LoadResourceString(IDS_UPDATE_NOT_FOUND, 1024));
        return;
    }
    ReadForArguments(finder, recogniser, selection, m_expander.GetDeclarationSyntax(), verdict);
    // Taken only after ReadForArguments, which may have replaced the comment in verdict.
    const FoundComment& found = verdict.comment;
    const std::string rest = selection.substr(found.comment.length);
    CCommentUpdate update(m_expander, &m_host, &m_prompt, &m_clock);
    const std::string written = update.Write(found.source.text, found.source.mode, found.comment, rest);
    // InPlace replaces the whole selection, so the part behind the comment has to be written back
    // unchanged. With 500 bytes selected and a comment of 120, rest holds the other 380. Dropped
    // arguments are told only after a successful write; a refused one has already shown its own
    // message.
    if (!WriteIntoDocument(written + rest, SelectionPlacement::InPlace) || update.DroppedArguments().empty())
        return;
    std::string names;
    for (const std::string& argument : update.DroppedArguments()) names += "\n    " + argument;
    win::ShowInformationBox(CServerModule::Instance().LoadResourceString(IDS_UPDATE_DROPPED, 1024) + names);
}

HRESULT CCommands::TavelinCommandMethod() {
    EnableModeless(false);
    win::ShowErrorBox("Velmar");
    EnableModeless(true);
    return S_OK;
}

HRESULT CCommands::FileHeaderComment() {
    InsertComment(CTemplateFile::kFileCommentStart,
                  [this] { return m_expander.Expand(m_templates.GetFileComment(), PromptMode::InLines); });
    return S_OK;
}

HRESULT CCommands::FunctionComment() {
    InsertComment(CTemplateFile::kFunctionCommentStart, [this] { return BuildFunctionComment(); });
    return S_OK;
}

// Does the same as FunctionComment. This is the method name that the add-in registers for its
// function comment command.
HRESULT CCommands::DoFunctionComment() {
    InsertComment(CTemplateFile::kFunctionCommentStart, [this] { return BuildFunctionComment(); });
    return S_OK;
}

HRESULT CCommands::ChangeLogComment() {
    InsertComment(CTemplateFile::kChangeLogCommentStart, [this] {
        return m_expander.Expand(m_templates.GetChangeLogComment(), PromptMode::InLines);
    });
    return S_OK;
}

// Runs outside RunWritingCommand, so it catches exceptions itself and does not disable the
// modeless windows.
HRESULT CCommands::ShowOption() {
    // The sheet saves nothing; there is nothing to undo, only to say.
    try {
        COptionsSheet::Show(Module(), this);
    } catch (const std::bad_alloc&) {
        ShowFailure([] { win::ShowErrorBox("There was not enough memory to show the options."); });
    } catch (...) {
        ShowFailure(
            [] { win::ShowErrorBox("The options could not be shown because of an error in Tavelin."); });
    }
    return S_OK;
}

HRESULT CCommands::FormatCodeWithPreCondition() {
    // The menu and the prompts run message loops in which the IDE may call again.
    if (m_menuBusy) return S_OK;
    win::UniqueHmenu menu;
    RunWritingCommand([&] { RunTemplateMenu(menu); });
    // Reset here rather than in RunTemplateMenu, so that the early returns and exceptions in there
    // need no reset of their own. While it is 1, a nested call returns at once without opening a
    // second menu.
    m_menuBusy = 0;
    menu.reset();
    return S_OK;
}

void CCommands::RunTemplateMenu(win::UniqueHmenu& menu) {
    if (!m_host.IsTextDocumentActive()) {
        ShowNotTextDocument();
        return;
    }
    // A window that failed to appear is tried again on the next call.
    if (!m_menuOwnerCreated && m_menuOwner.Create(Module())) m_menuOwnerCreated = 1;

    menu.reset(::CreatePopupMenu());
    m_menuBusy = 1;
    if (!menu) return;
    // The number of entries the menu is about to show. The chosen index refers to this list, even
    // if the store holds another one afterwards.
    const size_t count = m_templates.GetTemplateNames().size();
    const int index = ChooseTemplate(menu.get());
    // The lists may have been read again while the menu was up.
    const std::vector<std::string>& bodies = m_templates.GetTemplateBodies();
    // A dismissed menu gives a negative index. The other tests guard against lists that shrank
    // meanwhile: with three entries shown, the third gives index 2, and if only two bodies remain,
    // 2 is out of range and nothing is written.
    if (index < 0 || static_cast<size_t>(index) >= count || static_cast<size_t>(index) >= bodies.size())
        return;
    const std::vector<std::string>& names = m_templates.GetTemplateNames();
    if (static_cast<size_t>(index) >= names.size()) return;
    const std::string& name = names[static_cast<size_t>(index)];
    // An extra template is looked up by its full marker, the common start followed by its name and
    // a closing bracket. A template named Loop is asked for with a marker ending in "Loop]".
    if (RefusesFaults(m_templates.FaultsOf(CTemplateFile::kExtraTemplateStart + name + "]"))) return;
    std::string expanded = m_expander.Expand(bodies[static_cast<size_t>(index)], PromptMode::Plain);
    WriteIntoDocument(expanded, SelectionPlacement::InPlace);
}

int CCommands::ChooseTemplate(HMENU menu) {
    const std::vector<std::string>& names = m_templates.GetTemplateNames();
    // Each entry's identifier is the first identifier plus its position, which lets the return
    // statement recover the index by subtraction.
    for (size_t i = 0; i < names.size(); ++i) {
        ::AppendMenuA(menu, MF_STRING, ID_FIRST_TEMPLATE + i, names[i].c_str());
    }
    POINT cursor = {0, 0};
    ::GetCursorPos(&cursor);
    // The owner has to be the foreground window before the menu opens; otherwise a click outside
    // the menu would not close it.
    HWND owner = m_menuOwner.Handle();
    ::SetForegroundWindow(owner);
    // TPM_RETURNCMD makes the call return the chosen identifier instead of sending a command
    // message to the owner. It returns 0 when nothing was chosen, which the subtraction below
    // turns into a negative index.
    const int chosen = static_cast<int>(
        ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                         cursor.x, cursor.y, 0, owner, nullptr));
    return chosen - ID_FIRST_TEMPLATE;
}
