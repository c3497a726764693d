// The base of every transport base and vendor detector: detection type, the shared event
// channel of a camera (shareddetregistry.h), the driver's application of detection parameters
// and the reset of the recorder's trigger states.
#pragma once

#include <functional>

#include "core/detectorbase.h"

class DeviceDetector : public DetectorBase {
public:
    explicit DeviceDetector(const DetHandlerSet& set);
    ~DeviceDetector() override;

    // Whether this camera's event channel has an owner.
    bool HasSharedDet() override;

    // Sets the detection type and joins this camera's shared event channel: the first detector
    // of the camera that calls it owns the channel; a later one is registered under its type
    // (the first registration of a type stays). Shared-capable transports call it from their
    // constructor.
    void SetDetType(int detType);
    int GetDetType() const { return m_DetType; }

    // Whether this detector owns its camera's event channel.
    bool IsSharedOwner() const;
    // Whether this detector is registered under its type: its detection loop returns at once
    // and the owner hands it the channel's messages.
    bool IsSharedMember() const;
    // Calls `fn` for every detector registered on this detector's camera. The registry's lock
    // is not held while `fn` runs: `fn` may take the visited detector's m_Mutex and ask the
    // registry again (HasSharedDet, IsSharedMember); it must not make or destroy detectors.
    void ForEachSharedDet(const std::function<void(DeviceDetector&)>& fn) const;

    // Leaves the camera's event channel (registration or ownership). Done before the detector's
    // own parts are destroyed, so that no owner's walk reaches a detector half gone; the
    // destructor leaves too, for detectors deleted without ReleaseDetDPObj.
    void LeaveSharedChannel();
    // A vendor destructor's first step: stops the detector's thread, then leaves the channel,
    // both before the class's own parts go. Stopping first keeps a served detector whose thread
    // has not yet seen its owner from opening a stream of its own while it is destroyed.
    void StopAndLeave();

    void ResetDIStatus();
    void ResetDOStatus();

    // How the per-port writes below log each port.
    enum class PortLog {
        None,
        PortDebug,    // "Cam[%d]: DI: %d Trig: %d, Level: %d\n" at debug
        DetTypeInfo,  // "Cam[%d]: Trig: %d, Level: %d, Det_Type: %d\n" at info
    };
    // Writes every digital input's state into the indexed event buffer: `trigOf(port, level)`
    // gives the port's trigger and sets its level, which starts at 0 for each port unless
    // `carryLevel` keeps the previous port's value.
    void SetEachDIStatus(const std::function<bool(int, int&)>& trigOf, PortLog log = PortLog::PortDebug,
                         bool carryLevel = false);
    void ResetAppStatus();
    // Turns the trigger states of this detector off: the event buffer, then by type the inputs
    // (2), the applications (5) or the outputs (8).
    virtual void ResetDetStatus();

protected:
    void ApplyDetParam(int detType, int index) override;

    int m_DetType;
};
