// Supplies formatting services to a composite format; today only a custom
// formatter can be asked for (the culture is always invariant).
#pragma once

namespace Brackwell::Platform {

class ICustomFormatter;

enum class FormatType { CustomFormatter };

class IFormatProvider {
public:
    virtual ~IFormatProvider() = default;
    // The service of the asked type, or null when this provider has none.
    virtual const ICustomFormatter* GetFormat(FormatType formatType) const = 0;
};

} // namespace Brackwell::Platform
