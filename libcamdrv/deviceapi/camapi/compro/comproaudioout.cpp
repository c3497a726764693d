// Compro two-way audio: the recorder's bytes as the body of a long POST to the audio FIFO,
// a new POST on a new connection before a body would reach its declared length.
#include "comproapi.h"

#include "compropaths.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/longupload.h"

namespace {

const int kComproFifoLength = 409600;

}  // namespace

int COMPROAPI::BuildAudioOutConnection()
{
    kit::LongUpload::Options options;
    options.cacheControl = "";
    options.contentLength = kComproFifoLength;
    // The FIFO answers nothing before the body and takes no credentials.
    options.blReadAnswer = false;
    options.blCredentials = false;
    const int ret = m_AudioOut->Open({m_Host, m_Port, m_User, m_Password, false}, compro::kFifo, options);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_ERROR, "Failed to build a post connection. [%d]\n", ret);
        return RET_CAMAPI_CONNECT_FAIL;
    }
    m_AudioOutBytes = 0;
    return 0;
}

int COMPROAPI::AudioOutConnect()
{
    m_AudioOut.reset(new kit::LongUpload());
    const int ret = BuildAudioOutConnection();
    if (ret != 0) {
        m_AudioOut.reset();
    }
    return ret;
}

int COMPROAPI::AudioOutSendData(char* data, int& length)
{
    if (!m_AudioOut || data == nullptr || length <= 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (m_AudioOutBytes + length > kComproFifoLength - 1) {
        const int ret = BuildAudioOutConnection();
        if (ret != 0) {
            length = 0;
            return ret;
        }
    }
    const int written = m_AudioOut->Write(data, length);
    length = written;
    // A failed write gives -1 in the length, counts nothing and is no error of the operation.
    if (written > 0) {
        m_AudioOutBytes += written;
    }
    return 0;
}

int COMPROAPI::AudioOutFinish()
{
    m_AudioOut.reset();
    return 0;
}
