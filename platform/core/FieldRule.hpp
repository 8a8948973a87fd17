// What a field of a component or record must satisfy beyond its type. Field
// lists (`template <class V> void Fields(V& v)`) pass one with each field; the
// content reader enforces it, the other field visitors ignore it.
#pragma once

#include <optional>
#include <string>

namespace Brackwell::Platform {

struct FieldRule {
    // Numbers (each element of a number array): the least allowed value.
    std::optional<double> Min;
    // With Min: the value must be strictly greater (for divisors).
    bool MinExclusive = false;
    bool IsRequired = false;
    // Id references: the kind the id asset must have.
    std::string IdKind;

    static FieldRule AtLeast(double min) { return FieldRule{min, false, false, {}}; }
    static FieldRule Above(double min) { return FieldRule{min, true, false, {}}; }
    static FieldRule Required() { return FieldRule{std::nullopt, false, true, {}}; }
    static FieldRule OfKind(std::string kind) { return FieldRule{std::nullopt, false, false, std::move(kind)}; }
    FieldRule& AndRequired() {
        IsRequired = true;
        return *this;
    }
};

} // namespace Brackwell::Platform
