#include "dpthandlerbase.h"

#include "probelog.h"

const char* const szDevCapHandler = "DevCapHandler";
const char* const szStmCapHandler = "StmCapHandler";

#define HANDLER_WARN(...) PROBE_PLAIN_LOG("devicetool/dpthandlerbase", __VA_ARGS__)

void DPTHandlerBase::SetHandlerBase(DPObjectBase* obj, std::map<int, MemFuncBase*>* table, const char* name)
{
    m_szClassName = name;
    m_pObjBase = obj;
    m_pTable = table;
    if (!obj) {
        HANDLER_WARN("[%s] Warning : set DPObjectBase as NULL\n", name ? name : "");
    }
    if (!table) {
        HANDLER_WARN("[%s] Warning : set function table as NULL\n", name ? name : "");
    }
    RegisterTable();
}

void DPTHandlerBase::Register(FunctorBase& functor, int id)
{
    if (!m_pTable) {
        HANDLER_WARN("[%s] Warning : Skip register functor due to funcion table is NULL\n",
                     m_szClassName ? m_szClassName : "");
        functor.Register(nullptr, nullptr, m_szClassName);
        return;
    }
    // Looked up without inserting: the table is libcamdrv's, shared by the whole process.
    functor.Register(m_pObjBase, FindMemFunc(m_pTable, id), m_szClassName);
}
