#pragma once

/// Readies the OpenGL driver for the 3D view on a helper thread, so that the
/// GUI thread does not pay for it when the first graph is made. With a
/// software renderer the first context of a process loads the driver and its
/// shader compiler and the first frames compile their shaders, for a second
/// or more each; a throwaway context on a helper thread that draws once takes
/// the part shared by the whole process. A graph made meanwhile waits only
/// for what is left.
///
/// GUI thread only (the offscreen surface is made there); does nothing when
/// the platform has no OpenGL or no threaded OpenGL, or when started before.
namespace GraphWarmUp {

/// Starts the warm-up; the application waits for it before it quits.
void start();

} // namespace GraphWarmUp
