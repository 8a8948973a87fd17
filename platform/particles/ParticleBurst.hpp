// A burst of an emitter: `Count` particles at `Time` seconds into each cycle
// of the system, repeated `Cycles` times `Interval` seconds apart (Cycles 0:
// every interval until the cycle ends).
#pragma once

namespace Brackwell::Platform {

struct ParticleBurst {
    float Time = 0;
    int Count = 1;
    int Cycles = 1;
    float Interval = 0.01f;
};

} // namespace Brackwell::Platform
