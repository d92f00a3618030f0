#version 330 core
// Lines along the marked sides of any cell, in the overlay colour: over the cell area given by
// its corner (u_position) and on-screen size (u_size), every side whose value is 1 gets a glowing
// line, inside the cell's shape. Sides in order: below, lower right, upper right, above, upper
// left, lower left.
in vec4 v_color;
in vec2 v_texCoords;
in vec2 v_stage;
uniform sampler2D u_texture;
uniform vec3 u_color;
uniform vec2 u_size;
uniform vec2 u_sides01;
uniform vec2 u_sides23;
uniform vec2 u_sides45;
uniform vec2 u_position;
out vec4 fragColor;

// The distance from p to the segment ab.
float segment(vec2 p, vec2 a, vec2 b) {
    vec2 ab = b - a;
    float t = clamp(dot(p - a, ab) / dot(ab, ab), 0.0, 1.0);
    return length(p - (a + t * ab));
}

void main() {
    vec4 cell = texture(u_texture, v_texCoords);
    vec2 p = v_stage - u_position;
    float tip = u_size.x * 35.0 / 132.0;
    vec2 c0 = vec2(0.0, u_size.y * 0.5);
    vec2 c1 = vec2(tip, 0.0);
    vec2 c2 = vec2(u_size.x - tip, 0.0);
    vec2 c3 = vec2(u_size.x, u_size.y * 0.5);
    vec2 c4 = vec2(u_size.x - tip, u_size.y);
    vec2 c5 = vec2(tip, u_size.y);
    float d = 1e6;
    if (u_sides01.x > 0.5) d = min(d, segment(p, c1, c2));
    if (u_sides01.y > 0.5) d = min(d, segment(p, c2, c3));
    if (u_sides23.x > 0.5) d = min(d, segment(p, c3, c4));
    if (u_sides23.y > 0.5) d = min(d, segment(p, c4, c5));
    if (u_sides45.x > 0.5) d = min(d, segment(p, c5, c0));
    if (u_sides45.y > 0.5) d = min(d, segment(p, c0, c1));
    float width = max(2.0, u_size.y * 0.05);
    float line = 1.0 - smoothstep(width * 0.5, width, d);
    float glow = (1.0 - smoothstep(width, width * 3.0, d)) * 0.35;
    float a = max(line, glow) * cell.a * v_color.a;
    fragColor = vec4(u_color, a);
}
