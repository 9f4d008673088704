# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

"""A film-like picture of any length from lavfi's fast sources.

A mandelbrot zoom is too slow to make for a long film; this cuts between
scenes of sources that lavfi makes at hundreds of frames a second: a test
pattern under grain, colour bars turning, a blurred game of life, drifting
gradients, a grainy night, a pan across a test pattern and a slow zoom.
Each scene has its own length (4 to 40 s), grain and motion, drawn from a
seeded random sequence, so the same arguments always give the same film,
and two passes see easy and hard scenes as a film has them.
"""

import random

SCENE_SECONDS = (4, 40)


def _scene(kind, size, fps, scene_random):
    rate = f"s={size}:r={fps}"
    grain = scene_random.randint(4, 14)
    if kind == "pattern":
        blur = scene_random.choice((0.6, 0.9, 1.2))
        return f"testsrc2={rate},noise=alls={grain}:allf=t,gblur=sigma={blur}"
    if kind == "bars":
        turn = scene_random.choice((0.02, 0.05, 0.1))
        return f"smptehdbars={rate},rotate=a={turn}*t:c=black,noise=alls={grain}:allf=t"
    if kind == "life":
        return (f"life={rate}:mold=10:ratio=0.1:seed={scene_random.randint(1, 10**6)}:"
                "life_color=#e0c080:death_color=#302040,gblur=sigma=1.5,"
                f"noise=alls={grain}:allf=t")
    if kind == "sky":
        speed = scene_random.choice((0.005, 0.01, 0.02))
        return (f"gradients={rate}:speed={speed}:n=5:seed={scene_random.randint(1, 10**6)},"
                f"noise=alls={grain}:allf=t")
    if kind == "night":
        return f"color=c=0x202830:{rate},noise=alls={grain + 12}:allf=t+u"
    if kind == "pan":
        step = scene_random.choice((0.001, 0.002, 0.004))
        return f"testsrc2={rate},scroll=h={step}:v={step / 2},noise=alls={grain}:allf=t"
    if kind == "zoom":
        return (f"smptehdbars={rate},zoompan=z='1+0.002*on':d=1:s={size}:fps={fps},"
                f"noise=alls={grain}:allf=t")
    raise ValueError(kind)


KINDS = ("pattern", "bars", "life", "sky", "night", "pan", "zoom")


def graph(length_seconds, size, fps, seed=1):
    """The lavfi graph of a film of `length_seconds` whole seconds, in yuv420p."""
    scene_random = random.Random(seed)
    scenes = []
    left = int(length_seconds)
    while left > 0:
        seconds = min(left, scene_random.randint(*SCENE_SECONDS))
        kind = scene_random.choice(KINDS)
        scenes.append(f"{_scene(kind, size, fps, scene_random)},trim=duration={seconds},"
                      f"setpts=PTS-STARTPTS,format=yuv420p,setsar=1[s{len(scenes)}]")
        left -= seconds
    inputs = "".join(f"[s{i}]" for i in range(len(scenes)))
    return ";".join(scenes) + f";{inputs}concat=n={len(scenes)}:v=1:a=0"
