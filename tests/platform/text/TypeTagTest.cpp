/*
 * Checks the text tag of a type: its short name without namespaces, unless the type declares a
 * name or a trait supplies one.
 */
#include <gtest/gtest.h>

#include "platform/text/TypeTag.hpp"

namespace Brackwell::Dockmere::Sample {
struct Plain {};
template <class T>
struct Holder {};
struct Declared {
    static constexpr std::string_view TypeTagName = "Dock";
};
} // namespace Brackwell::Dockmere::Sample

namespace {
struct Local {};
} // namespace

struct Traited {};
template <>
struct Brackwell::Platform::TypeTagTrait<Traited> {
    // Specialising the trait names a type without touching its definition.
    static std::string Get() { return "Special"; }
};

TEST(TypeTag, ShortNameOrDeclaredName) {
    using namespace Brackwell::Dockmere::Sample;
    using Brackwell::Platform::TypeTag;
    EXPECT_EQ(TypeTag<Plain>(), "Plain");
    // Template arguments are dropped from the tag.
    EXPECT_EQ(TypeTag<Holder<Plain>>(), "Holder");
    EXPECT_EQ(TypeTag<Declared>(), "Dock");
    EXPECT_EQ(TypeTag<Local>(), "Local");
    EXPECT_EQ(TypeTag<Traited>(), "Special");
}
