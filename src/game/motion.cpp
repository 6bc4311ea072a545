// Balls and the motion tick: slow motion, background sounds, ball movement with bouncing
// and arm hits, the wall's growth, the score drain and the end of the game or the level.
#include "game/Motion.h"

#include <array>

#include "app/Form.h"
#include "assets/AssetTables.h"
#include "game/Board.h"

namespace {

struct CornerProbe {
    int32_t DX;
    int32_t DY;
};

// Top left, top right, bottom right, bottom left: the order in which corners are probed,
// one cell apart.
constexpr std::array<CornerProbe, 4> CornerProbes = {{{0, 0}, {CellSize, 0}, {CellSize, CellSize}, {0, CellSize}}};

constexpr int NormalInterval = 10;
constexpr int SlowInterval = 50;

// What a probe found: the pass goes on, or it ends because the ball bounced.
enum class ProbeResult { GoOn, Bounced };

// Probes one corner of the ball as it stands and meets what lies there. Only the
// horizontal pass charges score for a hit when no lives are left.
ProbeResult ProbeCorner(TForm1& form, TBall& ball, const CornerProbe& probe, bool horizontal) {
    ball.Col = static_cast<uint8_t>(CellOfPixel(ball.X + probe.DX));
    ball.Row = static_cast<uint8_t>(CellOfPixel(ball.Y + probe.DY));
    const uint8_t code = GridCell(form, ball.Col, ball.Row);
    if (code == cellWall) return ProbeResult::Bounced;
    if (code == cellArmPlus || code == cellArmMinus) {
        form.Cross->Hit(ball.Col, ball.Row);
        if (form.Lives > 0) {
            --form.Lives;
        } else if (horizontal) {
            form.Score -= 100;
        }
    }
    return ProbeResult::GoOn;
}

// One pass along an axis: the ball steps, its corners are probed, and at the first wall it
// steps back and turns round on that axis.
void Move(TForm1& form, TBall& ball, bool horizontal) {
    int32_t& position = horizontal ? ball.X : ball.Y;
    int32_t& step = horizontal ? ball.DX : ball.DY;
    position += step;
    for (const CornerProbe& probe : CornerProbes) {
        if (ProbeCorner(form, ball, probe, horizontal) == ProbeResult::Bounced) {
            position -= step;
            step = -step;
            return;
        }
    }
}

}  // namespace

void TForm1::Timer2Timer() {
    DXInput1.Update();
    // Slow motion costs a point a tick, so it ends by itself when the score runs out.
    if (Score > 0 && DXInput1.IsHeld(platform::vkShift)) {
        Timer2.SetInterval(SlowInterval);
        --Score;
    } else {
        Timer2.SetInterval(NormalInterval);
    }
    AmbientSounds();
    const int count = BallCount(*this);
    for (int i = 0; i < count; ++i) {
        Move(*this, Balls[i], true);
        Move(*this, Balls[i], false);
    }
    Cross->Step();
    // With no lives left the game ends only once the score has drained away.
    if (Lives == 0) {
        if (Score > 0) {
            --Score;
        } else {
            GameOver();
        }
    }
    // Tested even after GameOver: a capture that reached the target still wins the level.
    if (FilledCells >= TargetCells) LevelDone();
}

void TForm1::AmbientSounds() {
    const uint32_t r = Random(700);
    if (r == 10) {
        DXWaveList1[sndHeliLoop].Play();
    } else if (r >= 11 && r <= 15) {
        DXWaveList1[sndHeliLoop].Stop();
    } else if (r == 48) {
        DXWaveList1[sndHeavyBell].Play();
    } else if (r == 74) {
        DXWaveList1[sndSiren].Play();
    }
}

void TForm1::PlaceBalls() {
    const int count = BallCount(*this);
    for (int i = 0; i < count; ++i) {
        // The row is drawn before the column, then the two directions.
        const int32_t a = static_cast<int32_t>(Random(39));
        const int32_t b = static_cast<int32_t>(Random(60));
        const int32_t c = static_cast<int32_t>(Random(2));
        const int32_t d = static_cast<int32_t>(Random(2));
        TBall& ball = Balls[i];
        ball.X = PixelOfCell(b + 2);
        ball.Y = PixelOfCell(a + 2);
        ball.DX = 6 * c - 3;
        ball.DY = 6 * d - 3;
    }
}
