/*
 * Builds a template's prototype tree from JSON. FromText parses the text and passes the result to
 * FromJson, which starts BuildObject at the top object; BuildObject then calls itself for each
 * child. Every object is filled in a fixed order: a copy of the base template if one is named,
 * then its own members over that copy, then components, then children. A bad member is logged and
 * skipped while the rest is still built, so only text that cannot be parsed gives null. The
 * resolver is called during the build, so a base template must be available by then.
 */
#include "engine/core/Template.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Layers.h"
#include "engine/platform/Log.h"

namespace fg {
namespace {

std::unique_ptr<GameObject> BuildObject(const nlohmann::json& j, const std::string& file,
                                        const ComponentRegistry& registry, const std::string& path,
                                        const Template::Resolver& resolve) {
    auto object = std::make_unique<GameObject>();
    if (!j.is_object()) {
        log::Error("{}: object '{}' is not a JSON object", file, path);
        // The caller still gets an object here, a default one, so a bad entry in a child list
        // keeps its place among its siblings.
        return object;
    }
    FieldReader r(j, file + ": object '" + path + "'");
    std::string name = "GameObject";
    std::string base;
    if (r.Get("template", base)) {
        const GameObject* proto = resolve ? resolve(base) : nullptr;
        if (proto != nullptr) {
            object = proto->CloneTree();
            name = object->name();
        } else {
            r.Fail("template", "no such template");
        }
    }
    // Get leaves name alone when the field is absent, so a copy keeps its prototype's name.
    r.Get("name", name);
    object->SetName(name);
    std::string here = path.empty() ? name : path + "/" + name;
    // A second reader, because the object's own name is known only now: under path "Root" with
    // name "body", errors now say "Root/body" where the first reader said "Root".
    FieldReader fields(j, file + ": object '" + here + "'");

    // Each default comes from the object itself, so a member left out keeps the copied value.
    bool active = object->activeSelf();
    fields.Get("active", active);
    object->SetActive(active);
    if (const auto* layer = fields.Raw("layer")) {
        if (layer->is_number_integer() && layer->get<int>() >= 0 && layer->get<int>() < Layers::kCount) {
            object->SetLayer(layer->get<int>());
        } else if (layer->is_string() && Layers::NameToLayer(layer->get<std::string>()) >= 0) {
            object->SetLayer(Layers::NameToLayer(layer->get<std::string>()));
        } else {
            fields.Fail("layer", "expected a layer name or 0..31");
        }
    }
    Vec2 v = object->localPosition();
    if (fields.Get("position", v)) object->SetLocalPosition(v);
    v = object->localScale();
    if (fields.Get("scale", v)) object->SetLocalScale(v);
    float rot = 0;
    if (fields.Get("rotation", rot)) object->SetLocalRotation(rot);

    if (const auto* comps = fields.Raw("components")) {
        if (!comps->is_array()) {
            fields.Fail("components", "expected a list");
        } else {
            for (const auto& cj : *comps) {
                std::string type;
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    fields.Fail("components", "an entry has no \"type\"");
                    continue;
                }
                type = cj["type"].get<std::string>();
                // On a copy of another template, a component the copy already has takes these fields.
                Component* existing = nullptr;
                // Merging applies only when a "template" member was read; otherwise two entries of
                // one type make two components. The scan runs to the end, so the last component of
                // that type takes the fields, including one added by an earlier entry of this
                // list.
                for (size_t i = 0; !base.empty() && i < object->ComponentCount(); ++i)
                    if (type == object->ComponentAt(i)->TypeName()) existing = object->ComponentAt(i);
                if (existing != nullptr) {
                    FieldReader cr(cj, file + ": object '" + here + "' " + type);
                    existing->Read(cr);
                    // Starts from the copied state, whereas a new component starts enabled.
                    bool enabled = existing->IsEnabled();
                    cr.Get("enabled", enabled);
                    existing->SetEnabled(enabled);
                    continue;
                }
                auto c = registry.Create(type);
                if (!c) {
                    log::Error("{}: object '{}': unknown component '{}'", file, here, type);
                    continue;
                }
                FieldReader cr(cj, file + ": object '" + here + "' " + type);
                // The fields are read before the component is attached, so it joins the object
                // already configured.
                c->Read(cr);
                bool enabled = true;
                cr.Get("enabled", enabled);
                Component* added = object->AddComponent(std::move(c));
                added->SetEnabled(enabled);
            }
        }
    }
    if (const auto* children = fields.Raw("children")) {
        if (!children->is_array()) {
            fields.Fail("children", "expected a list");
        } else {
            // Listed children are added after any copied from the base; they are not matched to
            // those by name.
            for (const auto& cj : *children) object->AddChild(BuildObject(cj, file, registry, here, resolve));
        }
    }
    return object;
}

}  // namespace

std::unique_ptr<Template> Template::FromJson(const nlohmann::json& j, const std::string& file,
                                             const ComponentRegistry& registry, const Resolver& resolve) {
    auto t = std::unique_ptr<Template>(new Template());
    t->file_ = file;
    t->prototype_ = BuildObject(j, file, registry, "", resolve);
    return t;
}

std::unique_ptr<Template> Template::FromText(const std::string& text, const std::string& file,
                                             const ComponentRegistry& registry, const Resolver& resolve) {
    auto j = ParseJson(text, file);
    // Discarded covers both malformed text and nesting beyond the limit; the latter has then
    // logged its own line as well.
    if (j.is_discarded()) {
        log::Error("{}: not valid JSON", file);
        return nullptr;
    }
    return FromJson(j, file, registry, resolve);
}

}  // namespace fg
