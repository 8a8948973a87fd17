// What one read of content shares: the file being read (for messages), the
// libraries references resolve against, the object tree object references
// point into, and the references waiting for the whole file to be read.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Brackwell::Platform {

class DataAssetLibrary;
class GameObject;
class IdAssetLibrary;
class TemplateLibrary;

class ReadContext {
public:
    explicit ReadContext(std::string file) : _file(std::move(file)) {}
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    const std::string& File() const { return _file; }

    const IdAssetLibrary* Ids() const { return _ids; }
    const DataAssetLibrary* Data() const { return _data; }
    const TemplateLibrary* Templates() const { return _templates; }
    void SetIds(const IdAssetLibrary* ids) { _ids = ids; }
    void SetData(const DataAssetLibrary* data) { _data = data; }
    void SetTemplates(const TemplateLibrary* templates) { _templates = templates; }

    // What a template instance in the file copies: the filled root of the
    // named template, null when there is none. objectPath names the instance
    // in messages. The template library sets a source while it reads its
    // files, so a template another one places is read first; otherwise the
    // roots come from Templates().
    using TemplateSource = std::function<const GameObject*(const std::string& name, const std::string& objectPath)>;
    void SetTemplateSource(TemplateSource source) { _templateSource = std::move(source); }
    const GameObject* TemplateForInstance(const std::string& name, const std::string& objectPath) const;

    // Object references are allowed only where an object tree is being read.
    bool HasObjects() const { return _hasObjects; }
    void SetRoots(std::vector<GameObject*> roots);
    void AddRoot(GameObject& root);
    // The object at "Root/Child/...", null when no object is there. Throws the
    // message of the failure through `fail` when a step is ambiguous.
    GameObject* FindObject(std::string_view path, const std::function<void(const std::string&)>& fail) const;

    // Runs after the whole file (or batch of files) is read, in the order added.
    void Defer(std::function<void()> fixup) { _deferred.push_back(std::move(fixup)); }
    void ResolveDeferred();

private:
    std::string _file;
    const IdAssetLibrary* _ids = nullptr;
    const DataAssetLibrary* _data = nullptr;
    const TemplateLibrary* _templates = nullptr;
    TemplateSource _templateSource;
    bool _hasObjects = false;
    std::vector<GameObject*> _roots;
    std::vector<std::function<void()>> _deferred;
};

} // namespace Brackwell::Platform
