/*
 * Looks up component types, fields and methods by name or type. Searches in TypeInfo start at the
 * type itself and climb through Base, which asks the registry for the parent type and remembers
 * the answer. That works because a registered TypeInfo keeps its address.
 */
#include "Engine/Core/TypeRegistry.h"

#include "Engine/Core/Component.h"

namespace engine {

const TypeInfo* TypeInfo::Base() const {
    if (!baseResolved_) {
        base_ = baseType == std::type_index(typeid(void)) ? nullptr
                                                          : TypeRegistry::Get().Find(baseType);
        // A base that is not registered yet is left unresolved, so the next call looks again.
        baseResolved_ = base_ != nullptr || baseType == std::type_index(typeid(void));
    }
    return base_;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const FieldInfo& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

// An exact match in a base beats a nearer overload: with Play(int) here and Play(string) in the
// base, a string argument picks the base's.
const MethodInfo* TypeInfo::FindMethod(std::string_view method, ValueKind arg) const {
    const MethodInfo* any = nullptr;
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const MethodInfo& m : t->methods) {
            if (m.name != method) continue;
            if (m.argument == arg) return &m;
            if (!any) any = &m;
        }
    return any;
}

// A field name declared in both base and derived type appears twice.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->Base()) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t : chain)
        for (const FieldInfo& f : t->fields) out.push_back(&f);
    return out;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::Get() {
    // Built on first use, so static initializers in other files can register in whatever order
    // they run.
    static TypeRegistry registry;
    return registry;
}

// A repeated name overwrites the entry in place, keeping pointers to it valid.
TypeInfo& TypeRegistry::Register(TypeInfo info) {
    for (auto& t : types_)
        if (t->name == info.name) {
            *t = std::move(info);
            return *t;
        }
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    return *types_.back();
}

void TypeRegistry::AddAlias(const std::string& alias, const std::string& name) {
    aliases_.emplace_back(alias, name);
}

// Registered names win over aliases, and an alias may point to another alias.
const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    for (auto& [alias, real] : aliases_)
        if (alias == name) return Find(real);
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

}  // namespace engine
