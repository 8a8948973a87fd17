#include "frontend/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <SDL2/SDL_opengl.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/MeshData.hpp"
#include "frontend/UiPainter.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Frontend {

using Platform::InvalidOperation;

namespace {

const char* const VertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
out vec3 vNormal;
void main() {
    vNormal = uNormal * aNormal;
    gl_Position = uViewProj * uModel * vec4(aPosition, 1.0);
}
)";

const char* const FragmentSource = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColour;
uniform vec3 uLightDir;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform int uUnlit;
out vec4 oColour;
void main() {
    if (uUnlit == 1) {
        oColour = uColour;
        return;
    }
    vec3 n = normalize(vNormal);
    float lambert = max(dot(n, -uLightDir), 0.0);
    vec3 lit = uColour.rgb * (uAmbient + uLightColour * lambert);
    oColour = vec4(min(lit, vec3(1.0)), uColour.a);
}
)";

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw InvalidOperation(std::string("Shader does not compile: ") + log);
    }
    return shader;
}

GLuint Link() {
    GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, FragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw InvalidOperation(std::string("Shader program does not link: ") + log);
    }
    return program;
}

MeshData BillboardQuad() {
    MeshData m;
    glm::vec3 n{0, 0, -1};
    m.Vertices = {{{-0.5f, -0.5f, 0}, n}, {{0.5f, -0.5f, 0}, n}, {{0.5f, 0.5f, 0}, n},
                  {{-0.5f, 0.5f, 0}, n}};
    m.Indices = {0, 1, 2, 0, 2, 3};
    return m;
}

glm::mat3 NormalMatrix(const glm::mat4& world) {
    glm::mat3 m(world);
    // A zero scale has no inverse; the item is flat or invisible anyway.
    if (std::abs(glm::determinant(m)) < 1e-12f) {
        return glm::mat3(1.0f);
    }
    return glm::transpose(glm::inverse(m));
}

// A zero quaternion (unset data) would turn every matrix into NaN.
glm::quat SafeRotation(const glm::quat& q) {
    return glm::length(q) > 1e-6f ? glm::normalize(q) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

struct Renderer::Command {
    const GpuMesh* Mesh;
    glm::mat4 World;
    glm::vec4 Colour;
    bool Unlit;
    // Closed shapes hide their back faces, which also keeps a see-through
    // box from blending twice; planes and billboards show both sides.
    bool Cull;
    float Depth;
};

Renderer::Renderer() {
    _program = Link();
    _uModel = glGetUniformLocation(_program, "uModel");
    _uViewProj = glGetUniformLocation(_program, "uViewProj");
    _uNormal = glGetUniformLocation(_program, "uNormal");
    _uColour = glGetUniformLocation(_program, "uColour");
    _uLightDir = glGetUniformLocation(_program, "uLightDir");
    _uLightColour = glGetUniformLocation(_program, "uLightColour");
    _uAmbient = glGetUniformLocation(_program, "uAmbient");
    _uUnlit = glGetUniformLocation(_program, "uUnlit");

    auto upload = [](const MeshData& data) {
        GpuMesh mesh;
        glGenVertexArrays(1, &mesh.Vao);
        glGenBuffers(1, &mesh.Vbo);
        glGenBuffers(1, &mesh.Ebo);
        glBindVertexArray(mesh.Vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.Vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.Vertices.size() * sizeof(MeshVertex)),
                     data.Vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     GLsizeiptr(data.Indices.size() * sizeof(std::uint32_t)), data.Indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, Position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, Normal)));
        glBindVertexArray(0);
        mesh.IndexCount = static_cast<int>(data.Indices.size());
        return mesh;
    };
    for (auto shape : {ShapeKind::Box, ShapeKind::Sphere, ShapeKind::Capsule, ShapeKind::Cylinder,
                       ShapeKind::Plane}) {
        _shapes[static_cast<std::size_t>(shape)] = upload(MeshData::Build(shape));
    }
    _quad = upload(BillboardQuad());
}

Renderer::~Renderer() {
    auto release = [](GpuMesh& m) {
        glDeleteBuffers(1, &m.Ebo);
        glDeleteBuffers(1, &m.Vbo);
        glDeleteVertexArrays(1, &m.Vao);
    };
    for (auto& m : _shapes) {
        release(m);
    }
    release(_quad);
    glDeleteProgram(_program);
}

glm::mat4 Renderer::View(const CameraView& camera) {
    glm::mat4 world = glm::translate(glm::mat4(1.0f), camera.Position) *
                      glm::mat4_cast(SafeRotation(camera.Rotation));
    return glm::inverse(world);
}

glm::mat4 Renderer::Projection(const CameraView& camera, float aspect) {
    float fov = glm::radians(std::clamp(camera.VerticalFovDegrees, 1.0f, 179.0f));
    float nearPlane = std::max(camera.Near, 1e-4f);
    float farPlane = std::max(camera.Far, nearPlane * 2.0f);
    return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearPlane, farPlane);
}

std::optional<glm::vec2> Renderer::WorldToScreen(const CameraView& camera, glm::vec3 world,
                                                 glm::ivec2 viewportSize) {
    if (viewportSize.x <= 0 || viewportSize.y <= 0) {
        return std::nullopt;
    }
    float aspect = float(viewportSize.x) / float(viewportSize.y);
    glm::vec4 clip = Projection(camera, aspect) * View(camera) * glm::vec4(world, 1.0f);
    if (clip.w <= 1e-6f) {
        return std::nullopt;
    }
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2{(ndc.x * 0.5f + 0.5f) * float(viewportSize.x),
                     (0.5f - ndc.y * 0.5f) * float(viewportSize.y)};
}

void Renderer::DrawCommand(const Command& c) {
    glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(c.World));
    glm::mat3 normal = NormalMatrix(c.World);
    glUniformMatrix3fv(_uNormal, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(_uColour, 1, glm::value_ptr(c.Colour));
    glUniform1i(_uUnlit, c.Unlit ? 1 : 0);
    if (c.Cull) {
        glEnable(GL_CULL_FACE);
        // The meshes wind counter-clockwise seen from outside; the left-handed
        // view mirrors that to clockwise on screen, and a mirroring scale
        // mirrors it back.
        bool mirrored = glm::determinant(glm::mat3(c.World)) < 0.0f;
        glFrontFace(mirrored ? GL_CCW : GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(c.Mesh->Vao);
    glDrawElements(GL_TRIANGLES, c.Mesh->IndexCount, GL_UNSIGNED_INT, nullptr);
}

void Renderer::Draw(const RenderFrame& frame, glm::ivec2 framebufferSize) {
    if (framebufferSize.x <= 0 || framebufferSize.y <= 0) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const auto& sky = frame.ClearColour;
    glClearColor(sky.r, sky.g, sky.b, sky.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const auto& camera = frame.Camera;
    glm::mat4 view = View(camera);
    glm::mat4 viewProj = Projection(camera, float(framebufferSize.x) / float(framebufferSize.y)) * view;

    std::vector<Command> opaque;
    std::vector<Command> blended;
    auto add = [&](const GpuMesh* mesh, const glm::mat4& world, const glm::vec4& colour, bool unlit,
                   bool cull) {
        if (!(colour.a > 0.0f)) {
            return;
        }
        float depth = (view * world[3]).z;
        Command c{mesh, world, colour, unlit, cull, depth};
        (colour.a >= 1.0f ? opaque : blended).push_back(c);
    };
    for (const auto& item : frame.Items) {
        auto index = static_cast<std::size_t>(item.Shape);
        if (index < _shapes.size()) {
            add(&_shapes[index], item.World, item.Colour, false, item.Shape != ShapeKind::Plane);
        }
    }
    glm::mat3 cameraAxes = glm::mat3_cast(SafeRotation(camera.Rotation));
    for (const auto& b : frame.Billboards) {
        glm::mat4 world(1.0f);
        world[0] = glm::vec4(cameraAxes[0] * b.Size.x, 0.0f);
        world[1] = glm::vec4(cameraAxes[1] * b.Size.y, 0.0f);
        world[2] = glm::vec4(cameraAxes[2], 0.0f);
        world[3] = glm::vec4(b.Position, 1.0f);
        add(&_quad, world, b.Colour, true, false);
    }
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Command& a, const Command& b) { return a.Depth > b.Depth; });

    glm::vec3 lightDir = frame.Light.Direction;
    lightDir = glm::length(lightDir) > 1e-6f ? glm::normalize(lightDir) : glm::vec3{0, -1, 0};
    glUseProgram(_program);
    glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(_uLightDir, 1, glm::value_ptr(lightDir));
    glUniform3fv(_uLightColour, 1, glm::value_ptr(frame.Light.Colour));
    glUniform3fv(_uAmbient, 1, glm::value_ptr(frame.Light.Ambient));

    glDisable(GL_BLEND);
    for (const auto& c : opaque) {
        DrawCommand(c);
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const auto& c : blended) {
        DrawCommand(c);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
}

void Renderer::DrawLabels(const RenderFrame& frame, glm::ivec2 windowSize, UiPainter& painter) {
    for (const auto& label : frame.Labels) {
        auto at = WorldToScreen(frame.Camera, label.Position, windowSize);
        if (at) {
            painter.Text(*at, label.Text, label.Colour, label.SizePixels, TextAlign::Centre,
                         TextAlign::Centre);
        }
    }
}

} // namespace Brackwell::Frontend
