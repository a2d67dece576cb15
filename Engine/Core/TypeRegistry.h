#pragma once
// The reflection table: every component type registers its name, a factory, its designer
// fields and its public operations. One table serves the scene reader, bound actions,
// call-by-name, the state dump and the level checker. Register types with the builder in
// Engine/Data/Reflect.h.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Engine/Core/Value.h"

namespace engine {

class Component;
class ReadContext;

struct FieldInfo {
    std::string name;
    /// Fills the field from JSON; throws DataError (via the context) on bad input.
    std::function<void(Component&, const nlohmann::json&, ReadContext&)> read;
    /// Writes the field as JSON (references as paths, assets as resource paths).
    std::function<void(const Component&, nlohmann::json&)> write;
    /// Runtime state rather than a designer setting: dumped, accepted in data, but not
    /// written when saving data files back.
    bool state = false;
};

struct MethodInfo {
    std::string name;
    ValueKind argument = ValueKind::None;
    std::function<void(Component&, const Value&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    /// The registered base type (void when none). Registration order across files is
    /// unspecified, so the base is looked up on first use.
    std::type_index baseType = std::type_index(typeid(void));
    const TypeInfo* Base() const;
    std::function<std::unique_ptr<Component>()> create;  // null for abstract bases
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

private:
    mutable const TypeInfo* base_ = nullptr;
    mutable bool baseResolved_ = false;

public:
    /// Field by name, searching base types too.
    const FieldInfo* FindField(std::string_view field) const;
    /// Method by name; prefers an overload taking `arg`, else the first with that name.
    const MethodInfo* FindMethod(std::string_view method, ValueKind arg) const;
    /// Every field including those of base types, base first.
    std::vector<const FieldInfo*> AllFields() const;
    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    /// Registers a type; the returned info stays at a fixed address for the process.
    TypeInfo& Register(TypeInfo info);
    /// Old names kept for old data files.
    void AddAlias(const std::string& alias, const std::string& name);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::vector<std::pair<std::string, std::string>> aliases_;
};

}  // namespace engine
