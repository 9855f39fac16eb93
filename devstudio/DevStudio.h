#pragma once
// What the add-in needs of Developer Studio's object model, declared here from
// the interface identifiers and member names alone; the IDE stand-in answers
// the same. The IDE's objects are only ever called through IDispatch by
// member name (win::CDispatchCaller), so no vtable of the IDE is declared,
// except the one the IDE calls on an add-in: IDSAddIn.
//
// Members called by name, with the argument types the add-in passes:
//   Application: Documents (get, VT_DISPATCH), ActiveDocument (get, VT_DISPATCH),
//     ActiveProject (get, VT_DISPATCH), EnableModeless(VT_BOOL),
//     SetAddInInfo(VT_I4 instance, VT_DISPATCH commands, VT_I4 bitmap medium,
//                  VT_I4 bitmap large, VT_I4 cookie),
//     AddCommand(VT_BSTR command string, VT_BSTR method name, VT_I4 glyph,
//                VT_I4 cookie, VT_BOOL|VT_BYREF accepted),
//     AddCommandBarButton(VT_I4 button type, VT_BSTR command name, VT_I4 cookie)
//   Documents: Count (get, VT_I4), Open(VT_BSTR path, VT_BSTR "Auto", VT_BOOL read-only)
//     returning VT_DISPATCH
//   Document: Type (get, VT_BSTR); Name, FullName (get, VT_BSTR), Selection (get, VT_DISPATCH)
//   Selection: Text (get and put, VT_BSTR)
//   Project: Name (get, VT_BSTR)
// Arguments are passed in the order listed (IDispatch receives them reversed).
#include <windows.h>
#include <unknwn.h>
#include <oaidl.h>

namespace devstudio {

// {EC1D73A1-8CC4-11CF-9BE9-00A0C90A632C}
inline constexpr IID IID_IApplication = {
    0xEC1D73A1, 0x8CC4, 0x11CF, {0x9B, 0xE9, 0x00, 0xA0, 0xC9, 0x0A, 0x63, 0x2C}};
// {FB7FDAE3-89B8-11CF-9BE8-00A0C90A632C}
inline constexpr IID IID_IDocuments = {
    0xFB7FDAE3, 0x89B8, 0x11CF, {0x9B, 0xE8, 0x00, 0xA0, 0xC9, 0x0A, 0x63, 0x2C}};
// {2A6DF201-8240-11CF-AB59-00AA00C091A1}
inline constexpr IID IID_ITextDocument = {
    0x2A6DF201, 0x8240, 0x11CF, {0xAB, 0x59, 0x00, 0xAA, 0x00, 0xC0, 0x91, 0xA1}};
// {05092F20-833F-11CF-AB59-00AA00C091A1}
inline constexpr IID IID_ITextSelection = {
    0x05092F20, 0x833F, 0x11CF, {0xAB, 0x59, 0x00, 0xAA, 0x00, 0xC0, 0x91, 0xA1}};
// {96961264-A819-11CF-AD07-00A0C9034965}
inline constexpr IID IID_IGenericProject = {
    0x96961264, 0xA819, 0x11CF, {0xAD, 0x07, 0x00, 0xA0, 0xC9, 0x03, 0x49, 0x65}};
// {C0002F81-AE2E-11CF-AD07-00A0C9034965}
inline constexpr IID IID_IDSAddIn = {
    0xC0002F81, 0xAE2E, 0x11CF, {0xAD, 0x07, 0x00, 0xA0, 0xC9, 0x03, 0x49, 0x65}};

// The interface the IDE calls on an add-in object.
struct IDSAddIn : public IUnknown {
    // application: the IDE's IApplication (an IDispatch). onConnection receives
    // VARIANT_TRUE when the add-in is connected.
    virtual HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* application, VARIANT_BOOL firstTime,
                                                   long cookie, VARIANT_BOOL* onConnection) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnDisconnection(VARIANT_BOOL lastTime) = 0;
};

}  // namespace devstudio
