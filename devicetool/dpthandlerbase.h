// Typed call handles over libcamdrv's function tables: a handler binds one capability object
// to its table and exposes each operation the tests need as a Functor member.
#pragma once

#include <map>
#include <utility>

#include "interface/dpobjectbase.h"
#include "interface/memfunc.h"
#include "owexport.h"

OW_EXPORT extern const char* const szDevCapHandler;
OW_EXPORT extern const char* const szStmCapHandler;

// A call handle before typing: the delegate, the bound object (borrowed) and the class name of
// the handler that filled it.
class OW_EXPORT FunctorBase {
public:
    FunctorBase() = default;
    void Register(DPObjectBase* obj, MemFuncBase* func, const char* className)
    {
        m_pObjBase = obj;
        m_pMFBase = func;
        m_szClassName = className;
    }

protected:
    MemFuncBase* m_pMFBase = nullptr;
    DPObjectBase* m_pObjBase = nullptr;
    const char* m_szClassName = nullptr;
};

// A typed call handle. Unbound, without object or with a delegate of another signature it
// returns the result type's default value.
template <typename RET_TYPE, typename A1 = NoneT, typename A2 = NoneT, typename A3 = NoneT,
          typename A4 = NoneT, typename A5 = NoneT, typename A6 = NoneT, typename A7 = NoneT>
class Functor : public FunctorBase {
public:
    template <typename... Args>
    RET_TYPE operator()(Args&&... args)
    {
        auto* iface = dynamic_cast<MemFuncInterface<RET_TYPE, A1, A2, A3, A4, A5, A6, A7>*>(m_pMFBase);
        if (!m_pMFBase || !m_pObjBase || !iface) {
            return memfunc_detail::DefaultValue<RET_TYPE>();
        }
        return iface->Invoke(m_pObjBase, std::forward<Args>(args)...);
    }
};

class OW_EXPORT DPTHandlerBase {
public:
    DPTHandlerBase() = default;
    bool IsValid() { return m_pObjBase && m_pTable; }
    DPObjectBase* GetDPObjectBase() const { return m_pObjBase; }
    void SetHandlerBase(DPObjectBase* obj, std::map<int, MemFuncBase*>* table, const char* name);
    // Binds a handle to the table's entry of `id` (looked up, never inserted).
    void Register(FunctorBase& functor, int id);
    virtual void RegisterTable() = 0;

protected:
    std::map<int, MemFuncBase*>* m_pTable = nullptr;
    DPObjectBase* m_pObjBase = nullptr;
    const char* m_szClassName = nullptr;
};
