#pragma once
#include <vector>

#include "game/core/ObjectPool.h"

namespace TavrelGame {

// One shared pool of lists per element kind; a list comes back empty.
template <typename T>
class ListPool {
public:
    static std::vector<T>* Get() { return Pool().Get(); }
    static void Release(std::vector<T>* list) { Pool().Release(list); }

private:
    static ObjectPool<std::vector<T>>& Pool() {
        static ObjectPool<std::vector<T>> pool({}, [](std::vector<T>& list) { list.clear(); });
        return pool;
    }
};

}  // namespace TavrelGame
