/*
 * Readies the OpenGL driver by drawing once on a helper thread. start() runs at most once per
 * process, on the GUI thread, where it makes the offscreen surface; the helper thread makes its
 * own context, makes it current on that surface and calls drawOnce. When the helper finishes, the
 * thread and the surface are deleted later on the application's thread, and at aboutToQuit the
 * application waits for a helper still drawing.
 */
#include "GraphWarmUp.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QThread>

namespace {

const char *VertexShader = "attribute highp vec3 position;\n"
                           "uniform highp mat4 placed;\n"
                           "varying highp vec3 seen;\n"
                           "void main() { seen = position; gl_Position = placed * vec4(position, 1.0); }\n";
const char *FragmentShader = "uniform sampler2D painted;\n"
                             "varying highp vec3 seen;\n"
                             "void main() { gl_FragColor = texture2D(painted, seen.xy) * vec4(seen, 1.0); }\n";

/// One textured, blended, depth-tested triangle drawn into a framebuffer on
/// the current context: what every frame of the graph does.
void drawOnce(QOpenGLContext &context)
{
    // Depth and stencil are attached so the depth test has a buffer; if binding fails, nothing is
    // drawn.
    QOpenGLFramebufferObject target(64, 64, QOpenGLFramebufferObject::CombinedDepthStencil);
    if (!target.bind())
        return;
    // Any compile, link or bind failure returns early, and the framebuffer is freed when it leaves
    // scope.
    QOpenGLShaderProgram program;
    if (!program.addShaderFromSourceCode(QOpenGLShader::Vertex, VertexShader)
        || !program.addShaderFromSourceCode(QOpenGLShader::Fragment, FragmentShader) || !program.link()
        || !program.bind())
        return;
    QOpenGLFunctions *gl = context.functions();
    GLuint texture = 0;
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    const quint32 pixels[4] = {0x96ff00ffu, 0x96ff00ffu, 0x96ff00ffu, 0x96ff00ffu};
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The mipmaps complete the texture for the mipmapped minifying filter; without them the
    // texture would be incomplete.
    gl->glGenerateMipmap(GL_TEXTURE_2D);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With the identity matrix these three corners lie in clip space, so the triangle lands inside
    // the framebuffer.
    const GLfloat corners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const int position = program.attributeLocation("position");
    program.setUniformValue("placed", QMatrix4x4());
    program.setUniformValue("painted", 0);
    program.enableAttributeArray(position);
    program.setAttributeArray(position, corners, 3);
    gl->glDrawArrays(GL_TRIANGLES, 0, 3);
    program.disableAttributeArray(position);
    // Blocks until the driver has done the work, so its cost falls on this thread and not on the
    // GUI's.
    gl->glFinish();
    gl->glDeleteTextures(1, &texture);
    target.release();
}

} // namespace

namespace GraphWarmUp {

void start()
{
    static bool started = false;
    // The cast is null under a non-GUI application, and start() then does nothing.
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (started || !application || QThread::currentThread() != application->thread()
        || !QOpenGLContext::supportsThreadedOpenGL())
        return;
    started = true;
    auto *surface = new QOffscreenSurface;
    surface->create();
    if (!surface->isValid()) {
        delete surface;
        return;
    }
    QThread *helper = QThread::create([surface] {
        QOpenGLContext context;
        if (context.create() && context.makeCurrent(surface)) {
            drawOnce(context);
            context.doneCurrent();
        }
    });
    // The application is the context object, so this runs on its thread after the helper has
    // stopped.
    QObject::connect(helper, &QThread::finished, application, [helper, surface] {
        helper->deleteLater();
        surface->deleteLater();
    });
    // A helper still drawing at the end is waited for: the driver is not left mid-work.
    QObject::connect(application, &QCoreApplication::aboutToQuit, helper, [helper] { helper->wait(); });
    helper->start(QThread::LowPriority);
}

} // namespace GraphWarmUp
