#pragma once
// The seam between the request road's fight hook and the client fight simulation.
//
// The hook makes a simulation (through the maker the simulation module registers at start-up)
// for every fight-starting request (381, 382, 320). The start request is still sent to the
// server; the reply is handed to the simulation while it is the current one. In-fight requests
// (55, 51, 52, 57) are handed to the current simulation once it has taken over the fight; it
// answers each at one of its next ticks, in the order they came, through the request road.

#include <functional>

#include "host/base/Args.h"
#include "host/base/Object.h"
#include "host/base/Value.h"

namespace vek {

class SimFight : public Object {
public:
    // The start request as sent, with its "id" and "cid" (`_serverCommand`).
    virtual void setServerCommand(const Value& command) = 0;
    // That start request; null before it was set or when the simulation keeps none.
    virtual const Value& serverCommand() const {
        static const Value none;
        return none;
    }
    // The server's reply to the start request, at position 2 (`onFightSim`).
    virtual void onFightSim(const Args& args) = 0;
    // True once the start reply was taken (`_takeOverFight`).
    virtual bool takenOver() const = 0;
    // Queues an in-fight request (with its "id") to be answered at a next tick.
    virtual void toSimFightCmd(const Value& command) = 0;
    // One frame of the duel; `seconds` is the frame time (`onSimFightTick`).
    virtual void onSimFightTick(double seconds) = 0;
};

// Registered by the simulation module; makes a fresh simulation with its start values.
using SimFightMaker = std::function<Ref<SimFight>()>;

}  // namespace vek
