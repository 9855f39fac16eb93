/*
 * Answers the active project's one property, its name, by asking the shared model at each read.
 * The object keeps no copy, so a change of the active project in the model shows at the next read.
 */
#include "idestandin/CStandInProject.h"

#include "devstudio/DevStudio.h"
#include "idestandin/CStandInModel.h"

namespace standin {

namespace {

enum : DISPID { kName = 1 };

const std::vector<DispatchMember>& Members() {
    static const std::vector<DispatchMember> members = {
        {L"Name", kName, MemberKind::ReadOnlyProperty},
    };
    return members;
}

}  // namespace

CStandInProject::CStandInProject(std::shared_ptr<CStandInModel> model)
    : CDispatchObject(std::move(model), "Project", devstudio::IID_IGenericProject, Members()) {}

HRESULT CStandInProject::OnInvoke(DISPID id, CallKind, const CDispatchArgs&, VARIANT* result) {
    if (id != kName) return DISP_E_MEMBERNOTFOUND;
    return ReturnText(result, Model().ActiveProjectName());
}

}  // namespace standin
