#include "frontend/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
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
// One instance per drawn item: its world matrix, normal matrix and colour.
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColour;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColour;
out vec2 vLocal;
void main() {
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vLocal = aPosition.xz;
    vColour = iColour;
    gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

const char* const FragmentSource = R"(#version 330 core
in vec3 vNormal;
in vec4 vColour;
in vec2 vLocal;
uniform vec3 uLightDir;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
// 0: lit, 1: unlit, 2: a blob shadow, the unit plane faded to a soft disc.
uniform int uMode;
out vec4 oColour;
void main() {
    if (uMode == 1) {
        oColour = vColour;
        return;
    }
    if (uMode == 2) {
        float fade = 1.0 - smoothstep(0.15, 0.5, length(vLocal));
        if (fade <= 0.0) discard;
        oColour = vec4(vColour.rgb, vColour.a * fade);
        return;
    }
    vec3 n = normalize(vNormal);
    float lambert = max(dot(n, -uLightDir), 0.0);
    vec3 lit = vColour.rgb * (uAmbient + uLightColour * lambert);
    oColour = vec4(min(lit, vec3(1.0)), vColour.a);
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

// One drawn item. Items with the same key draw together in one instanced call.
struct Renderer::Command {
    std::uint32_t Key;
    float Depth;
    Instance Data;
};

namespace {

// Sort and batch key: the shading mode (lit, unlit, shadow) last, then the
// mesh, then the face culling and its winding, so one key means one draw state.
std::uint32_t CommandKey(std::size_t mesh, std::uint32_t mode, bool cull, bool mirrored) {
    return (mode << 8) | (std::uint32_t(mesh) << 2) | (cull ? 2u : 0u) | (mirrored ? 1u : 0u);
}

constexpr std::uint32_t LitMode = 0, UnlitMode = 1, ShadowMode = 2;
// The colour of every blob; its alpha is the blob's opacity.
constexpr glm::vec3 ShadowColour{0.12f, 0.08f, 0.05f};
// Blobs closer than this on the ground count as one column's.
constexpr float ShadowCellSize = 0.1f;
// Over the ground, beyond the polygon offset, for grounds a little uneven.
constexpr float ShadowLift = 0.01f;

// The radius of the sphere around each unit shape (about its centre).
float UnitRadius(ShapeKind shape) {
    switch (shape) {
    case ShapeKind::Box: return 0.8661f;
    case ShapeKind::Sphere: return 0.5f;
    case ShapeKind::Capsule:
    case ShapeKind::Cylinder: return 1.1181f;
    case ShapeKind::Plane: return 0.7072f;
    }
    return 1.1181f;
}

// The six planes of the view volume, each as (normal, distance) with the
// normal pointing inwards, from a view-projection matrix (Gribb and Hartmann).
struct Frustum {
    std::array<glm::vec4, 6> Planes;

    explicit Frustum(const glm::mat4& m) {
        const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
        const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
        const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
        const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
        Planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
        for (auto& p : Planes) {
            const float length = glm::length(glm::vec3(p));
            if (length > 1e-12f) p /= length;
        }
    }

    bool Touches(const glm::vec3& centre, float radius) const {
        for (const auto& p : Planes) {
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        }
        return true;
    }
};

// The longest axis of a world matrix: how much it stretches a unit length at most.
float MaxScale(const glm::mat4& world) {
    const float x = glm::dot(glm::vec3(world[0]), glm::vec3(world[0]));
    const float y = glm::dot(glm::vec3(world[1]), glm::vec3(world[1]));
    const float z = glm::dot(glm::vec3(world[2]), glm::vec3(world[2]));
    return std::sqrt(std::max({x, y, z}));
}

} // namespace

Renderer::Renderer() {
    _program = Link();
    _uViewProj = glGetUniformLocation(_program, "uViewProj");
    _uLightDir = glGetUniformLocation(_program, "uLightDir");
    _uLightColour = glGetUniformLocation(_program, "uLightColour");
    _uAmbient = glGetUniformLocation(_program, "uAmbient");
    _uMode = glGetUniformLocation(_program, "uMode");

    glGenBuffers(1, &_instanceVbo);
    auto upload = [this](const MeshData& data) {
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
        // The per-instance attributes read the shared instance buffer; each
        // batch points them at its own run of it.
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        for (GLuint location = 2; location <= 9; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        glBindVertexArray(0);
        mesh.IndexCount = static_cast<int>(data.Indices.size());
        return mesh;
    };
    for (auto shape : {ShapeKind::Box, ShapeKind::Sphere, ShapeKind::Capsule, ShapeKind::Cylinder,
                       ShapeKind::Plane}) {
        _shapes[static_cast<std::size_t>(shape)] = upload(MeshData::Build(shape));
        _lowShapes[static_cast<std::size_t>(shape)] = upload(MeshData::Build(shape, MeshDetail::Low));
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
    for (auto& m : _lowShapes) {
        release(m);
    }
    release(_quad);
    glDeleteBuffers(1, &_instanceVbo);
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

const Renderer::GpuMesh& Renderer::MeshOf(std::uint32_t key) const {
    const std::size_t mesh = (key >> 2) & 0x3f;
    if (mesh < ShapeCount) return _shapes[mesh];
    if (mesh < 2 * ShapeCount) return _lowShapes[mesh - ShapeCount];
    return _quad;
}

void Renderer::DrawBatch(std::uint32_t key, std::size_t first, std::size_t count) {
    const GpuMesh& mesh = MeshOf(key);
    glUniform1i(_uMode, int((key >> 8) & 3u));
    if (key & 2u) {
        glEnable(GL_CULL_FACE);
        // The meshes wind counter-clockwise seen from outside; the left-handed
        // view mirrors that to clockwise on screen, and a mirroring scale
        // mirrors it back.
        glFrontFace(key & 1u ? GL_CCW : GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(mesh.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const auto stride = GLsizei(sizeof(Instance));
    const std::size_t base = first * sizeof(Instance);
    auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, World) + column * sizeof(glm::vec4)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, Normal) + column * sizeof(glm::vec3)));
    }
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, Colour)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    ++_stats.DrawCalls;
}

void Renderer::Draw(const RenderFrame& frame, glm::ivec2 framebufferSize) {
    _stats = {};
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
    const Frustum frustum(viewProj);
    // Pixels per world unit at distance 1, to tell how large an item shows.
    const float pixelsPerUnit =
        float(framebufferSize.y) * 0.5f / std::tan(glm::radians(std::clamp(camera.VerticalFovDegrees, 1.0f, 179.0f)) * 0.5f);

    _opaque.clear();
    _blended.clear();
    _shadowCommands.clear();
    auto add = [&](std::size_t mesh, const glm::mat4& world, const glm::vec4& colour, std::uint32_t mode, bool cull,
                   float radius) {
        if (!(colour.a > 0.0f)) {
            return;
        }
        const float worldRadius = radius * MaxScale(world);
        if (!frustum.Touches(glm::vec3(world[3]), worldRadius)) {
            ++_stats.Culled;
            return;
        }
        const bool mirrored = cull && glm::determinant(glm::mat3(world)) < 0.0f;
        float depth = (view * world[3]).z;
        // Round shapes that show small take the coarse mesh; their outline
        // differs by well under a pixel.
        if (mesh < ShapeCount && depth > worldRadius && worldRadius * pixelsPerUnit < LowDetailPixels * depth) {
            mesh += ShapeCount;
            ++_stats.LowDetail;
        }
        Command c{CommandKey(mesh, mode, cull, mirrored), depth, Instance{world, NormalMatrix(world), colour}};
        if (mode == ShadowMode) {
            _shadowCommands.push_back(c);
        } else {
            (colour.a >= 1.0f ? _opaque : _blended).push_back(c);
        }
    };
    for (const auto& item : frame.Items) {
        auto index = static_cast<std::size_t>(item.Shape);
        if (index < _shapes.size()) {
            add(index, item.World, item.Colour, LitMode, item.Shape != ShapeKind::Plane, UnitRadius(item.Shape));
        }
    }
    glm::mat3 cameraAxes = glm::mat3_cast(SafeRotation(camera.Rotation));
    for (const auto& b : frame.Billboards) {
        glm::mat4 world(1.0f);
        world[0] = glm::vec4(cameraAxes[0] * b.Size.x, 0.0f);
        world[1] = glm::vec4(cameraAxes[1] * b.Size.y, 0.0f);
        world[2] = glm::vec4(cameraAxes[2], 0.0f);
        world[3] = glm::vec4(b.Position, 1.0f);
        add(2 * ShapeCount, world, b.Colour, UnlitMode, false, 0.7072f);
    }
    // The blobs of one column of stacked items fall on one spot: the darkest
    // stands for them all, so a tall pile does not paint a black hole.
    _shadowCells.clear();
    for (std::size_t i = 0; i < frame.Shadows.size(); ++i) {
        const ShadowDrawItem& shadow = frame.Shadows[i];
        if (!(shadow.Opacity > 0.0f) || !(shadow.Radius > 0.0f)) continue;
        // Far beyond any level (or not a number): no cell to put it in.
        if (!(std::abs(shadow.Position.x) < 1e6f) || !(std::abs(shadow.Position.z) < 1e6f)) continue;
        const auto cellX = static_cast<std::int64_t>(std::floor(shadow.Position.x / ShadowCellSize));
        const auto cellZ = static_cast<std::int64_t>(std::floor(shadow.Position.z / ShadowCellSize));
        _shadowCells.push_back({(cellX << 32) ^ (cellZ & 0xffffffff), shadow.Opacity, i});
    }
    std::sort(_shadowCells.begin(), _shadowCells.end(), [](const ShadowCell& a, const ShadowCell& b) {
        return a.Cell != b.Cell ? a.Cell < b.Cell : a.Opacity > b.Opacity;
    });
    for (std::size_t i = 0; i < _shadowCells.size(); ++i) {
        if (i > 0 && _shadowCells[i].Cell == _shadowCells[i - 1].Cell) continue;
        const ShadowDrawItem& shadow = frame.Shadows[_shadowCells[i].Index];
        glm::mat4 world(1.0f);
        world[0].x = 2.0f * shadow.Radius;
        world[2].z = 2.0f * shadow.Radius;
        world[3] = glm::vec4(shadow.Position + glm::vec3(0.0f, ShadowLift, 0.0f), 1.0f);
        add(static_cast<std::size_t>(ShapeKind::Plane), world, glm::vec4(ShadowColour, std::min(shadow.Opacity, 1.0f)),
            ShadowMode, false, UnitRadius(ShapeKind::Plane));
    }
    // Opaque items draw in batches of one draw state, each near to far so the
    // depth test spares the rasteriser the hidden pixels; see-through ones
    // back to front, batching only neighbours that share a state so the order holds.
    std::stable_sort(_opaque.begin(), _opaque.end(), [](const Command& a, const Command& b) {
        return a.Key != b.Key ? a.Key < b.Key : a.Depth < b.Depth;
    });
    std::stable_sort(_blended.begin(), _blended.end(),
                     [](const Command& a, const Command& b) { return a.Depth > b.Depth; });
    _instances.clear();
    _instances.reserve(_opaque.size() + _shadowCommands.size() + _blended.size());
    for (const auto& c : _opaque) _instances.push_back(c.Data);
    for (const auto& c : _shadowCommands) _instances.push_back(c.Data);
    for (const auto& c : _blended) _instances.push_back(c.Data);
    _stats.Instances = _instances.size();
    _stats.Shadows = _shadowCommands.size();

    glm::vec3 lightDir = frame.Light.Direction;
    lightDir = glm::length(lightDir) > 1e-6f ? glm::normalize(lightDir) : glm::vec3{0, -1, 0};
    glUseProgram(_program);
    glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(_uLightDir, 1, glm::value_ptr(lightDir));
    glUniform3fv(_uLightColour, 1, glm::value_ptr(frame.Light.Colour));
    glUniform3fv(_uAmbient, 1, glm::value_ptr(frame.Light.Ambient));
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // A fresh store each frame, so the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instances.size() * sizeof(Instance)), _instances.data(),
                 GL_STREAM_DRAW);

    auto drawRuns = [this](const std::vector<Command>& commands, std::size_t offset) {
        std::size_t start = 0;
        for (std::size_t i = 1; i <= commands.size(); ++i) {
            if (i == commands.size() || commands[i].Key != commands[start].Key) {
                DrawBatch(commands[start].Key, offset + start, i - start);
                start = i;
            }
        }
    };
    glDisable(GL_BLEND);
    if (!_opaque.empty()) drawRuns(_opaque, 0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // The blobs lie on the ground they darken; pulled towards the camera so
    // they win the depth test against it, and hidden by whatever stands over them.
    if (!_shadowCommands.empty()) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-2.0f, -4.0f);
        // Flat at either detail, so one mesh serves them all.
        DrawBatch(_shadowCommands.front().Key, _opaque.size(), _shadowCommands.size());
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (!_blended.empty()) drawRuns(_blended, _opaque.size() + _shadowCommands.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

void Renderer::DrawLabels(const RenderFrame& frame, glm::ivec2 windowSize, UiPainter& painter) {
    // Icons first, far ones under near ones, then the labels over them.
    if (!frame.Icons.empty()) {
        const glm::mat4 view = View(frame.Camera);
        // Sized for a 720-row window, as the HUD's layout is.
        const float scale = float(windowSize.y) / TextReferenceHeight;
        std::vector<std::pair<float, const IconDrawItem*>> icons;
        icons.reserve(frame.Icons.size());
        for (const auto& icon : frame.Icons) icons.emplace_back((view * glm::vec4(icon.Position, 1.0f)).z, &icon);
        std::stable_sort(icons.begin(), icons.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [depth, icon] : icons) {
            auto at = WorldToScreen(frame.Camera, icon->Position, windowSize);
            if (!at || depth <= 0.0f) continue;
            const float radius = icon->SizePixels * 0.5f * scale;
            if (icon->BadgeColour.a > 0.0f) painter.Circle(*at, radius, icon->BadgeColour);
            // The drawing inside the badge's rim.
            const glm::vec2 half(radius * 0.68f);
            painter.Sprite(icon->Sprite, *at - half, *at + half, icon->Colour);
        }
    }
    const float textScale = float(windowSize.y) / TextReferenceHeight;
    for (const auto& label : frame.Labels) {
        auto at = WorldToScreen(frame.Camera, label.Position, windowSize);
        if (at) {
            const float size = label.SizePixels * textScale;
            // A dark rim keeps light text readable over light ground.
            const glm::vec4 rim{0.08f, 0.05f, 0.03f, 0.8f * label.Colour.a};
            const float width = std::max(1.0f, size / 16.0f);
            for (const glm::vec2 offset : {glm::vec2(-width, 0), glm::vec2(width, 0), glm::vec2(0, -width),
                                           glm::vec2(0, width)}) {
                painter.Text(*at + offset, label.Text, rim, size, TextAlign::Centre, TextAlign::Centre);
            }
            painter.Text(*at, label.Text, label.Colour, size, TextAlign::Centre, TextAlign::Centre);
        }
    }
}

} // namespace Brackwell::Frontend
