// The base of every data asset (content/data/*.json): a typed record with a
// name, shared read-only once loaded. Concrete types register with
// DOCKMERE_REGISTER(Record<DataAsset>, Type, "Type") and declare their fields in Fields (FieldReader.hpp).
#pragma once

#include <string>

namespace Brackwell::Platform {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    // The file's name without its extension.
    const std::string& Name() const { return _name; }

private:
    friend class DataAssetLibrary;
    std::string _name;
};

} // namespace Brackwell::Platform
