// The main camera and its visible size in world units (orthographic), kept
// from the last SetMainCam call.
#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Render/Camera.h"

class CameraHelper {
public:
  static inline Engine::Ref<Engine::Camera> MainCam;
  static inline float MainCamHeight = 0.0f;
  static inline float MainCamHalfHeight = 0.0f;
  static inline float MainCamWidth = 0.0f;
  static inline float MainCamHalfWidth = 0.0f;

  // Stores the camera and its sizes: half height = orthographic size, half
  // width = that times the aspect ratio.
  static void SetMainCam(Engine::Camera& camera);
  static float GetCamHeight(const Engine::Camera& camera);
  static float GetCamWidth(const Engine::Camera& camera);
};
