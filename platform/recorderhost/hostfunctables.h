// The recorder's host objects as detectors see them: one function table per kind of object
// (id -> delegate, see libcamdrv/interface/memfunc.h), the media fetcher factory and the two
// release functions. A detector reaches these objects only through the handlers of
// devicedet/dphandlerbase.h, which bind the ids below with exactly these signatures; a
// handler whose signature differed would silently get default results.
//
// Camera mediator (the I/O-module mediator answers the same ids), class CamMediator:
//   0 GetUser, 1 GetPassword, 2 GetChannel, 3 GetRtspPath  std::string()
//   4 GetVendor std::string() (bound, never called by detectors)
//   5 GetModel, 6 GetHost  std::string()      7 GetHttpPort  int()
//   9 GetDevType int() (bound, never called by detectors)
//   10 GetDetVdoType, 11 GetDetStmType, 12 GetCamId, 13 GetRtspPort, 14 GetOutputNo  int()
//   15 IsHttps, 16 GetMetaTransport  bool()   17 GetMDRegion  std::string()
//   18 GetMetaPort  int()                     19 IsMetaPortSet  bool()
// Event buffer (EventBuf):         0 SetStatus  int(bool trig, int level)
// Event buffer map (EventBufMap):  0 SetStatus  int(int index, bool trig, int level)
// Stream FIFO (StreamFifo):        0 GetNextUnit  DPObjectBase*(int sequence)
// Media unit (MediaUnit):          0 GetData unsigned char*(), 1 GetSize unsigned long(),
//                                  2 GetSeq int(), 3 GetSize2 unsigned long(),
//                                  4 GetData2 unsigned char*()
// Media fetcher (MediaFetcher):    0 SetConnParam void(const char* path, const char* host,
//                                    int port, const char* user, const char* password,
//                                    int timeoutSec, int mode)
//                                  2 GetNextPart int(unsigned& len, char* buf, unsigned size,
//                                    int& status)
//                                  3 FetchContent int(unsigned char*, unsigned)
//                                  4 FetchFrontOpt, 5 FetchBackOpt  int(unsigned char*)
//                                  6 OnReadFail, 7 OnPartFail  void()
//                                  10 SetOption void(std::map<std::string, std::string>&)
// RTSP fetch (RtspFetch):          1 FetchExtData int(unsigned char*& buf, unsigned& size,
//                                    unsigned& len)
//                                  2 ReadData unsigned(char* buf, unsigned size)
//                                  3 Enable void(bool)
#pragma once

#include <map>

#include "libcamdrv/interface/memfunc.h"
#include "owexport.h"

OW_EXPORT std::map<int, MemFuncBase*>* GetCamMediatorFuncTable();
OW_EXPORT std::map<int, MemFuncBase*>* GetIOModuleMediatorFuncTable();
OW_EXPORT std::map<int, MemFuncBase*>* GetEventBufFuncTable();
OW_EXPORT std::map<int, MemFuncBase*>* GetEventBufMapFuncTable();
OW_EXPORT std::map<int, MemFuncBase*>* GetStreamFifoFuncTable();
OW_EXPORT std::map<int, MemFuncBase*>* GetMediaUnitFuncTable();
OW_EXPORT std::map<int, MemFuncBase*>* GetMFFuncTable();
OW_EXPORT std::map<int, MemFuncBase*>* GetRtspFetchFuncTable();

// A new media fetcher (never null); the caller releases it with ReleaseMF.
OW_EXPORT DPObjectBase* MFFactory();
// Delete a media fetcher, or a media unit that GetNextUnit handed out, and set the pointer
// to null. Any other object is left alone (the pointer is still set to null).
OW_EXPORT void ReleaseMF(DPObjectBase*& fetcher);
OW_EXPORT void ReleaseMediaUnit(DPObjectBase*& unit);
