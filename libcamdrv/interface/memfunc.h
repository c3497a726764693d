// Member-function delegates: the one mechanism behind every function table of the pack
// (capability, stream capability, driver, detector, and the recorder's own tables).
//
// A function table maps a small integer id to a delegate that knows one member function of
// one class with its exact signature. A caller that holds a DPObjectBase pointer calls the
// member by id without linking against it:
//
//   const MemFuncTable* table = GetDeviceAPIFuncTable();
//   int ret = InvokeMemFunc<int, std::string&, int&>(table, 100, pDriver, path, port);
//
// A signature is a result type and seven argument positions; the real arguments come first
// and the unused positions hold NoneT. Two delegates share an interface type only when the
// result and every argument type are identical (references and const included).
//
// Invoking a delegate with a null object, or with an object that is not of the bound class
// (or a class derived from it), calls nothing and returns the result type's default value:
// 0, false, the zero enumerator, null, an empty text or container, a null JSON value, or a
// default-constructed record. Nothing marks that value as a default.
#pragma once

#include <cstddef>
#include <exception>
#include <map>
#include <tuple>
#include <type_traits>
#include <utility>

#include "dpobjectbase.h"
#include "owdebuglog.h"
#include "owexport.h"

// Fills the argument positions that a delegate does not use.
class OW_EXPORT NoneT {};

// Root of all delegates; a table holds every signature under this one pointer type and the
// caller gets the signature back with a dynamic cast.
class OW_EXPORT MemFuncBase {
public:
    virtual ~MemFuncBase() {}
};

// The table type: id -> delegate. Tables are filled once at library load and only read after.
using MemFuncTable = std::map<int, MemFuncBase*>;

namespace memfunc_detail {

// Number of real arguments: the position of the first NoneT.
template <typename... A>
constexpr std::size_t RealArgCount()
{
    constexpr bool isNone[] = {std::is_same<A, NoneT>::value...};
    for (std::size_t i = 0; i < sizeof...(A); ++i) {
        if (isNone[i]) {
            return i;
        }
    }
    return sizeof...(A);
}

template <typename Tuple, typename Seq>
struct TakeFirst;
template <typename Tuple, std::size_t... I>
struct TakeFirst<Tuple, std::index_sequence<I...>> {
    using type = std::tuple<std::tuple_element_t<I, Tuple>...>;
};

// std::tuple of the real argument types of a seven-position signature.
template <typename... A>
using RealArgs =
    typename TakeFirst<std::tuple<A...>, std::make_index_sequence<RealArgCount<A...>()>>::type;

// The value a delegate returns without calling anything.
template <typename R>
R DefaultValue()
{
    if constexpr (std::is_void<R>::value) {
        return;
    } else {
        return R();
    }
}

// Declares Invoke for the real argument list.
template <typename R, typename ArgTuple>
class InvokeDecl;
template <typename R, typename... Args>
class OW_EXPORT InvokeDecl<R, std::tuple<Args...>> : public MemFuncBase {
public:
    virtual R Invoke(DPObjectBase* obj, Args... args) = 0;
};

// Binds one member of Class and implements Invoke for the real argument list.
template <typename R, typename Class, typename ArgTuple, typename Iface>
class Binder;
template <typename R, typename Class, typename... Args, typename Iface>
class OW_EXPORT Binder<R, Class, std::tuple<Args...>, Iface> : public Iface {
public:
    using Member = R (Class::*)(Args...);
    using ConstMember = R (Class::*)(Args...) const;

    // `onThrow`: the result when the member throws (the default value unless the table says).
    explicit Binder(Member func, R (*onThrow)() = &DefaultValue<R>)
        : m_Func(func), m_ConstFunc(nullptr), m_OnThrow(onThrow)
    {
    }
    explicit Binder(ConstMember func, R (*onThrow)() = &DefaultValue<R>)
        : m_Func(nullptr), m_ConstFunc(func), m_OnThrow(onThrow)
    {
    }

    R Invoke(DPObjectBase* obj, Args... args) override
    {
        if (!obj) {
            return DefaultValue<R>();
        }
        Class* target = dynamic_cast<Class*>(obj);
        if (!target) {
            return DefaultValue<R>();
        }
        // No exception reaches the recorder: one from a member (jsoncpp over a device's reply,
        // the standard library, memory) becomes the table's failure result and a log line.
        try {
            if (m_Func) {
                return (target->*m_Func)(std::forward<Args>(args)...);
            }
            return (target->*m_ConstFunc)(std::forward<Args>(args)...);
        } catch (const std::exception& e) {
            OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_ERROR,
                  "Table function failed with an exception: %s\n", e.what());
        }
        return m_OnThrow();
    }

private:
    const Member m_Func;
    const ConstMember m_ConstFunc;
    R (*const m_OnThrow)();
};

}  // namespace memfunc_detail

// One interface type per distinct signature; adds the pure virtual Invoke
// (DPObjectBase* object, A1 ... An) -> RET_TYPE.
template <typename RET_TYPE, typename A1 = NoneT, typename A2 = NoneT, typename A3 = NoneT,
          typename A4 = NoneT, typename A5 = NoneT, typename A6 = NoneT, typename A7 = NoneT>
class OW_EXPORT MemFuncInterface
    : public memfunc_detail::InvokeDecl<RET_TYPE,
                                        memfunc_detail::RealArgs<A1, A2, A3, A4, A5, A6, A7>> {
};

// A delegate bound to one member function of Class with exactly this signature. A virtual
// member reaches the override of the object's own class.
template <typename RET_TYPE, typename Class, typename A1 = NoneT, typename A2 = NoneT,
          typename A3 = NoneT, typename A4 = NoneT, typename A5 = NoneT, typename A6 = NoneT,
          typename A7 = NoneT>
class OW_EXPORT MemFunc
    : public memfunc_detail::Binder<RET_TYPE, Class,
                                    memfunc_detail::RealArgs<A1, A2, A3, A4, A5, A6, A7>,
                                    MemFuncInterface<RET_TYPE, A1, A2, A3, A4, A5, A6, A7>> {
    using Base =
        memfunc_detail::Binder<RET_TYPE, Class, memfunc_detail::RealArgs<A1, A2, A3, A4, A5, A6, A7>,
                               MemFuncInterface<RET_TYPE, A1, A2, A3, A4, A5, A6, A7>>;

public:
    using Base::Base;
};

// Table building: the delegate of one id, a function-local static made once (thread-safe)
// and destroyed at unload. TableTag tells the tables apart, so that every id of every table
// has its own delegate object even where signatures repeat.
// The result of a table's member that threw: the default value, unless the table specialises
// this for its tag (the driver table gives its "unreadable reply" code for int).
template <typename TableTag, typename R>
struct ThrowResult {
    static R Value() { return memfunc_detail::DefaultValue<R>(); }
};

template <typename TableTag, int Id, typename R, typename Class, typename... A>
MemFuncBase* MemFuncOfId(R (Class::*func)(A...))
{
    static MemFunc<R, Class, A...> s_Delegate(func, &ThrowResult<TableTag, R>::Value);
    return &s_Delegate;
}
template <typename TableTag, int Id, typename R, typename Class, typename... A>
MemFuncBase* MemFuncOfId(R (Class::*func)(A...) const)
{
    static MemFunc<R, Class, A...> s_Delegate(func, &ThrowResult<TableTag, R>::Value);
    return &s_Delegate;
}

// Sets the table entry of one id to its delegate:
//   MEMFUNC_BIND(table, DeviceAPITableTag, 100, &DeviceAPI::GetPathPortByProfile);
#define MEMFUNC_BIND(table, tag, id, member) ((table)[(id)] = MemFuncOfId<tag, (id)>(member))

// Looks an id up without inserting into the table. Null when there is no entry.
inline MemFuncBase* FindMemFunc(const MemFuncTable* table, int id)
{
    if (!table) {
        return nullptr;
    }
    const auto it = table->find(id);
    return it == table->end() ? nullptr : it->second;
}

// The interface of one signature, or null when the delegate has another signature.
template <typename R, typename... Args>
MemFuncInterface<R, Args...>* CastMemFunc(MemFuncBase* delegate)
{
    return dynamic_cast<MemFuncInterface<R, Args...>*>(delegate);
}

// Calls an id with the signature spelled by R and Args. No entry, another signature or a
// null object: the result type's default, nothing called.
template <typename R, typename... Args, typename... CallArgs>
R InvokeMemFunc(const MemFuncTable* table, int id, DPObjectBase* obj, CallArgs&&... args)
{
    MemFuncInterface<R, Args...>* iface = CastMemFunc<R, Args...>(FindMemFunc(table, id));
    if (!iface || !obj) {
        return memfunc_detail::DefaultValue<R>();
    }
    return iface->Invoke(obj, std::forward<CallArgs>(args)...);
}
