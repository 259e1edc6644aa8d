#pragma once

#include <cstdint>
#include <memory>

namespace QuorAudio
{

/** Bob Jenkins' ISAAC random number generator (state of 2^ALPHA words of type T), as he
    published it: seeding from a result array and the words a, b, c, the golden-ratio
    initialisation with two passes over the seed, and results taken from the top of each
    generated batch down.

    The cipher of ".esf" files depends on every bit of this, so it must never change.
*/
template <int ALPHA = 8, class T = std::uint32_t>
class QTIsaac
{
public:
    static constexpr int N = 1 << ALPHA;

    /** The generator's state. */
    struct randctx
    {
        randctx() : randrsl (new T[N]()), randmem (new T[N]()) {}

        T randcnt = 0;
        std::unique_ptr<T[]> randrsl;   ///< results
        std::unique_ptr<T[]> randmem;   ///< memory
        T randa = 0, randb = 0, randc = 0;
    };

    /** Seeded as seed (a, b, c) with no seed array. */
    explicit QTIsaac (T a = 0, T b = 0, T c = 0) { seed (a, b, c); }
    virtual ~QTIsaac() = default;

    QTIsaac (const QTIsaac&) = delete;
    QTIsaac& operator= (const QTIsaac&) = delete;

    /** The next word: results run from index N - 1 down to 0, then a new batch is made. */
    T next() noexcept
    {
        if (ctx.randcnt-- == 0)
        {
            generate (&ctx);
            ctx.randcnt = N - 1;
        }
        return ctx.randrsl[ctx.randcnt];
    }

    /** Skips count results, exactly as count calls of next() would. */
    void discard (std::uint64_t count) noexcept
    {
        while (count > ctx.randcnt)
        {
            count -= ctx.randcnt;
            generate (&ctx);
            ctx.randcnt = N;
        }
        ctx.randcnt -= (T) count;
    }

    /** Fills the results from s (zeros when null), stores a, b, c and initialises with the seed. */
    virtual void seed (T a = 0, T b = 0, T c = 0, const T* s = nullptr)
    {
        for (int i = 0; i < N; ++i)
            ctx.randrsl[i] = s != nullptr ? s[i] : T (0);

        ctx.randa = a;
        ctx.randb = b;
        ctx.randc = c;
        initialise (&ctx, true);
    }

    /** The published randinit: without useSeed a, b and c are zeroed first. */
    virtual void initialise (randctx* c, bool useSeed)
    {
        T w[8];
        for (auto& x : w)
            x = goldenRatio;

        if (! useSeed)
            c->randa = c->randb = c->randc = 0;

        for (int i = 0; i < 4; ++i)
            mix (w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);

        T* m = c->randmem.get();
        const T* r = c->randrsl.get();

        if (useSeed)
        {
            for (int pass = 0; pass < 2; ++pass)
            {
                const T* source = pass == 0 ? r : m;

                for (int i = 0; i < N; i += 8)
                {
                    for (int k = 0; k < 8; ++k)
                        w[k] += source[i + k];

                    mix (w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);

                    for (int k = 0; k < 8; ++k)
                        m[i + k] = w[k];
                }
            }
        }
        else
        {
            for (int i = 0; i < N; i += 8)
            {
                mix (w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);

                for (int k = 0; k < 8; ++k)
                    m[i + k] = w[k];
            }
        }

        generate (c);
        c->randcnt = N;
    }

    /** Makes the next batch of N results. */
    virtual void generate (randctx* c)
    {
        T* __restrict mm = c->randmem.get();
        T* __restrict r = c->randrsl.get();
        T a = c->randa;
        T b = c->randb + (++c->randc);

        // One published step; the shift of a cycles through <<13, >>6, <<2, >>16.
        const auto step = [mm, r, &a, &b] (int i, T mixed)
        {
            const T x = mm[i];
            a = mixed + mm[(i + N / 2) & (N - 1)];
            const T y = mm[(x >> 2) & (N - 1)] + a + b;
            mm[i] = y;
            b = mm[(y >> (ALPHA + 2)) & (N - 1)] + x;
            r[i] = b;
        };

        for (int i = 0; i < N; i += 4)
        {
            step (i,     a ^ (a << 13));
            step (i + 1, a ^ (a >> 6));
            step (i + 2, a ^ (a << 2));
            step (i + 3, a ^ (a >> 16));
        }

        c->randb = b;
        c->randa = a;
    }

    /** The published mixing step of eight words. */
    virtual void mix (T& a, T& b, T& c, T& d, T& e, T& f, T& g, T& h)
    {
        a ^= b << 11; d += a; b += c;
        b ^= c >> 2;  e += b; c += d;
        c ^= d << 8;  f += c; d += e;
        d ^= e >> 16; g += d; e += f;
        e ^= f << 10; h += e; f += g;
        f ^= g >> 4;  a += f; g += h;
        g ^= h << 8;  b += g; h += a;
        h ^= a >> 9;  c += h; a += b;
    }

    /** The state, for tests. */
    const randctx& context() const noexcept { return ctx; }

private:
    static constexpr T goldenRatio = T (0x9e3779b9u);
    randctx ctx;
};

} // namespace QuorAudio
