#version 330 core
// The cell overlays' vertex stage: the sprite batch's quad, and its corner in stage space for the
// fragment stage to find the hexagon's sides.
in vec2 a_position;
in vec4 a_color;
in vec2 a_texCoord0;
uniform mat4 u_projTrans;
out vec4 v_color;
out vec2 v_texCoords;
out vec2 v_stage;
void main() {
    v_color = a_color;
    v_texCoords = a_texCoord0;
    v_stage = a_position;
    gl_Position = u_projTrans * vec4(a_position, 0.0, 1.0);
}
