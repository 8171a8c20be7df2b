#include "web/web_access.hpp"

#include "guide/shell/access_json.hpp"
#include "guide/shell/app.hpp"
#include "platform/runtime.hpp"

#include <cstdlib>
#include <emscripten.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

// clang-format off
EM_JS(void, js_publish_access, (const char* json), {
    Module.calvessaAccess.update(UTF8ToString(json));
});
EM_JS(char*, js_take_access_requests, (), {
    const taken = Module.calvessaAccess.takeRequests();
    return taken === "" ? 0 : allocateUTF8(taken);
});
// clang-format on

} // namespace

namespace web {

void AccessMirror::take_requests() {
    char* raw = js_take_access_requests();
    if (raw == nullptr)
        return;
    const std::unique_ptr<char, decltype(&std::free)> owner(raw, &std::free);
    const auto requests = nlohmann::json::parse(raw, nullptr, false);
    if (!requests.is_array())
        return;
    for (const auto& request : requests) {
        if (!request.is_object() || !published_ ||
            request.value("version", std::uint64_t{0}) != *published_)
            continue;
        const auto index = request.value("index", std::size_t{0});
        // The element stands for an object of the description handed over; the screen may
        // have moved on a little since (a banner sliding), so the object is looked up now.
        const auto object =
            index < published_objects_.size() ? published_objects_[index].lock() : nullptr;
        if (!object)
            continue;
        const auto& description = runtime_.description();
        const auto now = description.index_of(*object);
        if (!now || !description.nodes[*now].control())
            continue;
        const auto& node = description.nodes[*now];
        const std::string kind = request.value("kind", "");
        if (kind == "activate" && !node.disabled) {
            runtime_.touch(platform::input::TouchPhase::began, node.centre());
            runtime_.touch(platform::input::TouchPhase::ended, node.centre());
        } else if (kind == "focus") {
            runtime_.focus().focus(object);
        }
    }
}

void AccessMirror::publish() {
    const auto& description = runtime_.description();
    if (published_ == runtime_.description_version())
        return;
    published_ = runtime_.description_version();
    published_objects_.clear();
    for (const auto& node : description.nodes)
        published_objects_.push_back(node.object);
    nlohmann::json out = guide::shell::to_json(description);
    // Each node names the object it stands for, so that the page keeps an object's element
    // from one description to the next and changes only what changed: rebuilding every
    // element each frame of a scroll costs more than the frame itself on a phone.
    for (std::size_t i = 0; i < description.nodes.size(); ++i)
        out["nodes"][i]["key"] =
            reinterpret_cast<std::uintptr_t>(description.nodes[i].object.lock().get());
    out["version"] = *published_;
    out["screen"] = app_.getCurrent().value_or("");
    const auto to_window = runtime_.stage().content_to_window();
    // Canvas pixels per content point and where the content's origin lies on the canvas.
    out["transform"] = {{"scale", to_window.a}, {"x", to_window.tx}, {"y", to_window.ty}};
    out["canvas"] = {runtime_.stage().window_width(), runtime_.stage().window_height()};
    if (const auto focused = runtime_.focus().focused()) {
        if (const auto index = description.index_of(*focused))
            out["focused"] = *index;
    }
    js_publish_access(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

} // namespace web
