/*
 * Keeps a process-wide table from dialog ids to templates, guarded by one mutex. Several templates
 * may share an id: the latest registered is the one found, and removing it brings the previous one
 * back. Only pointers are stored, so a template must stay alive until it is unregistered.
 */
#include <ZarnPlatform/DialogTemplate.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Zarn::Platform {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<UINT, std::vector<const DialogTemplate*>> byId;
};

// Never destroyed: template files of libraries unloaded after this one still unregister.
Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

} // namespace

void RegisterDialogTemplate(const DialogTemplate* dialogTemplate)
{
    if (dialogTemplate == nullptr)
        return;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.byId[dialogTemplate->id].push_back(dialogTemplate);
}

void UnregisterDialogTemplate(const DialogTemplate* dialogTemplate)
{
    if (dialogTemplate == nullptr)
        return;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.byId.find(dialogTemplate->id);
    if (found == registry.byId.end())
        return;
    auto& stack = found->second;
    // Searches from the newest entry, so a template registered twice loses its latest
    // registration.
    auto last = std::find(stack.rbegin(), stack.rend(), dialogTemplate);
    // A reverse iterator's base() points one element further on, hence the std::next before
    // converting.
    if (last != stack.rend())
        stack.erase(std::next(last).base());
    // Empty lists are removed at once, because FindDialogTemplate calls back() without checking.
    if (stack.empty())
        registry.byId.erase(found);
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.byId.find(id);
    return found == registry.byId.end() ? nullptr : found->second.back();
}

} // namespace Zarn::Platform
