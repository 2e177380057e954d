#pragma once
// Resources by path ("Level/Level-3"): the first path segment picks a typed loader registered
// for it. Loaded resources are cached by path; failures are logged and not cached.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Engine {

class Resources {
public:
    /// Loads the resource at `path`, or returns nullptr and fills `error` with a reason.
    template <class T>
    using Loader = std::function<std::shared_ptr<const T>(std::string_view path, std::string& error)>;

    /// Makes `loader` answer every path in `folder` ("Level" for "Level/Level-3").
    template <class T>
    static void RegisterLoader(std::string folder, Loader<T> loader) {
        RegisterErased(std::move(folder), std::type_index(typeid(T)),
                       [loader = std::move(loader)](std::string_view path, std::string& error) {
                           return std::shared_ptr<const void>(loader(path, error));
                       });
    }

    /// The resource at `path` as a T, or nullptr (with one log line naming path and reason)
    /// when it is missing, bad, or of another type.
    template <class T>
    [[nodiscard]] static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadErased(path, std::type_index(typeid(T))));
    }

    /// The reason the last failed load gave.
    [[nodiscard]] static const std::string& LastError();
    static void ClearCache();
    static void UnregisterAll();

private:
    using ErasedLoader = std::function<std::shared_ptr<const void>(std::string_view, std::string&)>;
    static void RegisterErased(std::string folder, std::type_index type, ErasedLoader loader);
    static std::shared_ptr<const void> LoadErased(std::string_view path, std::type_index type);
};

}  // namespace Engine
