// A receiver's capacity.
#pragma once

namespace Brackwell::Platform {
class FieldReader;
}

namespace Brackwell::Dockmere::Configs {

class ProductReceiverConfig {
public:
    int MaxAmount() const { return _maxAmount; }

    // Not negative.
    void ReadFields(Platform::FieldReader& reader);

private:
    int _maxAmount = 0;
};

} // namespace Brackwell::Dockmere::Configs
