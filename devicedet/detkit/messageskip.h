// Cameras that send an event message several times over: after a verdict, the next messages
// keep it and are not judged. The count of messages to let pass is set at the start and again
// after each verdict; a message that decides nothing (another event type) counts for nothing.
//
//   detkit::MessageSkip skip(3, 3);  // three messages pass first and after each verdict
//   if (skip.Pass()) { ...report the kept verdict... }
//   else if (<the message is of the detector's type>) { ...judge it...; skip.Decided(); }
#pragma once

namespace detkit {

class MessageSkip {
public:
    // `first`: messages passed before the first verdict; `after`: after each verdict.
    MessageSkip(int first, int after) : m_Left(first), m_After(after) {}

    // Whether this message passes unjudged (one of the messages left is used up).
    bool Pass();
    // A verdict was made: the next `after` messages pass.
    void Decided() { m_Left = m_After; }

private:
    int m_Left;
    int m_After;
};

}  // namespace detkit
