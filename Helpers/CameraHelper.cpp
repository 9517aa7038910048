// CameraHelper's sizes from the camera's orthographic size and aspect.
#include "Helpers/CameraHelper.h"

// The sizes are a snapshot: after a change of the camera's size or aspect they stay as they were
// until this is called again. An orthographic size of 5 at aspect 0.5 gives a height of 10 and a
// width of 5.
void CameraHelper::SetMainCam(Engine::Camera& camera) {
  MainCam = &camera;
  MainCamHalfHeight = camera.orthographicSize();
  MainCamHeight = 2.0f * MainCamHalfHeight;
  MainCamHalfWidth = camera.orthographicSize() * camera.aspect();
  MainCamWidth = 2.0f * MainCamHalfWidth;
}

// Reads the given camera afresh and leaves the stored sizes alone.
float CameraHelper::GetCamHeight(const Engine::Camera& camera) { return 2.0f * camera.orthographicSize(); }

float CameraHelper::GetCamWidth(const Engine::Camera& camera) {
  return 2.0f * camera.orthographicSize() * camera.aspect();
}
