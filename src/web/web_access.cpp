#include "web/web_access.hpp"

#include "guide/shell/access_json.hpp"
#include "guide/shell/app.hpp"
#include "platform/runtime.hpp"

#include <algorithm>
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
        if (!request.is_object() || handed_over_ == 0 ||
            request.value("version", std::uint64_t{0}) != handed_over_)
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

AccessMirror::Told AccessMirror::now_told() {
    Told told{.description = runtime_.description(),
              .screen = app_.getCurrent().value_or(""),
              .focused = std::nullopt,
              .to_window = runtime_.stage().content_to_window(),
              .canvas_width = runtime_.stage().window_width(),
              .canvas_height = runtime_.stage().window_height()};
    if (const auto focused = runtime_.focus().focused())
        told.focused = told.description.index_of(*focused);
    return told;
}

bool AccessMirror::same(const Told& a, const Told& b) {
    const auto same_node = [](const platform::access::Node& m, const platform::access::Node& n) {
        return m.role == n.role && m.name == n.name && m.value == n.value && m.bounds == n.bounds &&
               m.on == n.on && m.chosen == n.chosen && m.disabled == n.disabled &&
               m.parent == n.parent && !m.object.owner_before(n.object) &&
               !n.object.owner_before(m.object);
    };
    const auto& t = a.to_window;
    const auto& u = b.to_window;
    return a.screen == b.screen && a.focused == b.focused && a.canvas_width == b.canvas_width &&
           a.canvas_height == b.canvas_height && t.a == u.a && t.tx == u.tx && t.ty == u.ty &&
           a.description.modal == b.description.modal &&
           std::equal(a.description.nodes.begin(), a.description.nodes.end(),
                      b.description.nodes.begin(), b.description.nodes.end(), same_node);
}

void AccessMirror::publish() {
    // Brought up to date first: the version says whether the tree changed since the last look.
    static_cast<void>(runtime_.description());
    if (looked_at_ == runtime_.description_version())
        return;
    Told told = now_told();
    looked_at_ = runtime_.description_version();
    if (handed_over_ > 0 && same(told, told_))
        return;
    told_ = std::move(told);
    ++handed_over_;
    const auto& description = told_.description;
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
    out["version"] = handed_over_;
    out["screen"] = told_.screen;
    // Canvas pixels per content point and where the content's origin lies on the canvas.
    out["transform"] = {
        {"scale", told_.to_window.a}, {"x", told_.to_window.tx}, {"y", told_.to_window.ty}};
    out["canvas"] = {told_.canvas_width, told_.canvas_height};
    if (told_.focused)
        out["focused"] = *told_.focused;
    js_publish_access(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

} // namespace web
