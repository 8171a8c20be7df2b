/*
 * Gathers the pictures to make from the manifest and the optional database, renders those whose
 * fingerprint or files are out of date, and reads the results back for signatures and a contact
 * sheet. The state folder carries memory between builds: one stamp per picture with the
 * fingerprint it was rendered from, and a list of the paths last asked for. Signatures and the
 * sheet load files from the resource tree, so they need a build to have run first.
 */
#include "art_build.hpp"

#include "content_pictures.hpp"
#include "renderer.hpp"
#include "sdl_handles.hpp"

#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace tools::art {
namespace fs = std::filesystem;

namespace {

// The suffix is appended instead of replacing the extension, so x.png and x.jpg in one folder keep
// separate stamps. Subfolders of the picture's path are kept under stamps.
fs::path stamp_file(const fs::path& state_dir, const std::string& path) {
    return state_dir / "stamps" / (path + ".stamp");
}

// A file that cannot be opened gives an empty string, so a missing stamp needs no separate check.
std::string read_first_line(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The stamp must match and the file of each scale must exist, so deleting one scaled file by hand
// is enough to have the picture rendered again.
bool up_to_date(const Picture& picture, const BuildOptions& options, const std::string& print) {
    if (read_first_line(stamp_file(options.state_dir, picture.path)) != print)
        return false;
    return std::all_of(std::begin(picture_scales), std::end(picture_scales), [&](const Scale& s) {
        return fs::exists(options.resources / scaled_path(picture.path, s.suffix));
    });
}

// The list of pictures the last build made, so that a picture taken out of the manifest
// or the database does not linger in the resource tree.
fs::path made_list(const fs::path& state_dir) {
    return state_dir / "made.txt";
}

// Compares the previous build's list with the current pictures, so it must run before
// write_made_list overwrites that list. With no list, as on a first build, nothing is removed. The
// result counts pictures, not files: one dropped path adds 1 although a file per scale goes with
// it.
std::size_t remove_stale(const std::vector<Picture>& pictures, const BuildOptions& options) {
    std::set<std::string> wanted;
    for (const auto& picture : pictures)
        wanted.insert(picture.path);
    std::size_t removed = 0;
    std::ifstream in(made_list(options.state_dir));
    for (std::string path; std::getline(in, path);) {
        if (path.empty() || wanted.contains(path))
            continue;
        for (const auto& scale : picture_scales)
            fs::remove(options.resources / scaled_path(path, scale.suffix));
        // The stamp goes too, and fs::remove does not throw for a file that is already absent, so
        // a listed picture that was never fully rendered can be dropped as well.
        fs::remove(stamp_file(options.state_dir, path));
        ++removed;
    }
    return removed;
}

// Lists the pictures asked for, including those that failed to render, so that any files they left
// behind are cleaned up once they are dropped.
void write_made_list(const std::vector<Picture>& pictures, const fs::path& state_dir) {
    fs::create_directories(state_dir);
    std::ofstream out(made_list(state_dir), std::ios::trunc);
    for (const auto& picture : pictures)
        out << picture.path << '\n';
}

} // namespace

// The manifest is taken first and claims its paths in origin. A path repeated within the manifest
// is an error, while a database path already claimed is skipped, so the order of the two loops
// decides which source wins.
CollectedPictures collect_pictures(const ArtInputs& inputs) {
    SourceCache sources(inputs.art_dir);
    const ArtStyle style = load_style(inputs.art_dir);
    const SceneBuilder scenes(sources, style.palette, style.stroke_pt);
    CollectedPictures collected{load_manifest(sources, style, scenes), {}};
    std::map<std::string, std::string> origin;
    for (const auto& picture : collected.manifest.pictures) {
        if (!origin.emplace(picture.path, "the manifest").second)
            throw std::runtime_error("art/manifest.json makes " + picture.path + " twice");
        collected.pictures.push_back(picture);
    }
    if (inputs.database) {
        for (const auto& wanted : read_content_pictures(*inputs.database)) {
            // A name the manifest already draws (no_pic.png, say) keeps the manifest's look.
            if (!origin.emplace(wanted.path, "the database").second)
                continue;
            // Banners stay out of content_photos because their language versions differ only in
            // text, whereas the photos in that list must each look different.
            if (wanted.kind != ContentPicture::Kind::Banner)
                collected.content_photos.push_back(wanted.path);
            collected.pictures.push_back(make_content_picture(wanted, scenes));
        }
    }
    return collected;
}

BuildReport build_pictures(const std::vector<Picture>& pictures, const BuildOptions& options) {
    BuildReport report;
    report.removed = remove_stale(pictures, options);

    std::vector<std::size_t> todo;
    std::vector<std::string> prints(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        prints[i] = pictures[i].fingerprint();
        if (up_to_date(pictures[i], options, prints[i]))
            ++report.unchanged;
        else
            todo.push_back(i);
    }
    if (!todo.empty()) {
        const SdlSession sdl;
        const unsigned workers =
            std::clamp<unsigned>(options.jobs, 1, static_cast<unsigned>(todo.size()));
        // Faces are opened here, on one thread: FreeType must not open faces concurrently.
        std::vector<std::unique_ptr<Renderer>> renderers;
        for (unsigned i = 0; i < workers; ++i)
            renderers.push_back(std::make_unique<Renderer>(options.font_dir));
        std::atomic<std::size_t> next{0};
        std::mutex errors_mutex;
        {
            // The inner block exists for its closing brace: destroying the jthreads there joins
            // them, so the renderers and the report are touched again only after the workers have
            // finished.
            std::vector<std::jthread> threads;
            for (unsigned w = 0; w < workers; ++w) {
                // The renderer pointer is captured by value because w changes while threads are
                // starting. Each thread has its own renderer; the rest is shared by reference and
                // outlives the threads.
                threads.emplace_back([&, renderer = renderers[w].get()] {
                    for (std::size_t at = next++; at < todo.size(); at = next++) {
                        const Picture& picture = pictures[todo[at]];
                        try {
                            for (const auto& scale : picture_scales) {
                                const SurfacePtr surface = renderer->render(picture, scale.factor);
                                Renderer::save(picture, surface.get(),
                                               options.resources /
                                                   scaled_path(picture.path, scale.suffix));
                            }
                            // The stamp is written after all scales are saved. Written earlier, a
                            // failure midway would leave a new fingerprint vouching for old files,
                            // and the next build would skip the picture.
                            const fs::path stamp = stamp_file(options.state_dir, picture.path);
                            fs::create_directories(stamp.parent_path());
                            std::ofstream(stamp, std::ios::trunc) << prints[todo[at]] << '\n';
                        } catch (const std::exception& error) {
                            // An exception leaving a thread's function would end the program, so
                            // it becomes a message here. The lock is needed because workers share
                            // the vector.
                            const std::scoped_lock lock(errors_mutex);
                            report.errors.emplace_back(error.what());
                        }
                    }
                });
            }
        }
        renderers.clear();
        // A failed picture adds one message, since its first exception ends its try block: 10
        // pictures with 2 errors count as 8 rendered.
        report.rendered = todo.size() - report.errors.size();
    }
    write_made_list(pictures, options.state_dir);
    // Workers finish in no fixed order; sorting gives the same report for the same failures.
    std::sort(report.errors.begin(), report.errors.end());
    return report;
}

// Signatures come in the order of content_photos, and the first unreadable file throws, so a
// caller never gets a partial list.
std::vector<NamedSignature> content_signatures(const CollectedPictures& collected,
                                               const fs::path& resources) {
    const SdlSession sdl;
    std::vector<NamedSignature> signatures;
    for (const auto& path : collected.content_photos) {
        const fs::path file = resources / path;
        const SurfacePtr image(IMG_Load(file.c_str()));
        if (!image)
            throw std::runtime_error("cannot read " + file.string() + ": " + IMG_GetError());
        signatures.push_back({path, signature_of(image.get())});
    }
    return signatures;
}

// Works in two passes: the first loads the images and assigns positions, the second draws. The
// canvas height is known only once the last row is placed.
void write_contact_sheet(const std::vector<Picture>& pictures, const fs::path& resources,
                         const fs::path& font_dir, const fs::path& sheet) {
    const SdlSession sdl;
    FontPtr caption(TTF_OpenFont((font_dir / font_file(FontFace::Regular)).c_str(), 11));
    FontPtr heading(TTF_OpenFont((font_dir / font_file(FontFace::Bold)).c_str(), 18));
    if (!caption || !heading)
        throw std::runtime_error("contact sheet: cannot open fonts in " + font_dir.string());

    // x and y are the image's top left corner. w and h are the space reserved in the layout, which
    // includes the caption and can be wider than the image. The picture is borrowed from the
    // caller's vector.
    struct Cell {
        const Picture* picture;
        SurfacePtr image;
        int x, y, w, h;
    };
    constexpr int sheet_width = 1800;
    constexpr int margin = 16;
    constexpr int caption_height = 30;
    const SDL_Color text_colour{220, 224, 232, 255};

    // Groups keep the order in which their first picture comes.
    std::vector<std::string> group_order;
    std::map<std::string, std::vector<const Picture*>> groups;
    for (const auto& picture : pictures) {
        if (!groups.contains(picture.group))
            group_order.push_back(picture.group);
        groups[picture.group].push_back(&picture);
    }
    std::vector<Cell> cells;
    std::vector<std::pair<std::string, int>> headings;
    int y = margin;
    for (const auto& group : group_order) {
        headings.emplace_back(group, y);
        y += 30;
        int x = margin;
        int row_height = 0;
        for (const Picture* picture : groups[group]) {
            const fs::path file = resources / picture->path;
            SurfacePtr image(IMG_Load(file.c_str()));
            if (!image)
                throw std::runtime_error("contact sheet: " + file.string() + " is missing");
            // Narrow images still reserve 120 pixels so that their captions have room.
            const int w = std::max(image->w, 120);
            const int h = image->h + caption_height;
            // Starts a new row when the cell would cross the right margin at 1784. Cells 400 wide
            // start at 16, 428, 840 and 1252; a fifth at 1664 would end at 2064, so it moves down.
            if (x + w > sheet_width - margin) {
                x = margin;
                y += row_height + 12;
                row_height = 0;
            }
            cells.push_back({picture, std::move(image), x, y, w, h});
            x += w + 12;
            row_height = std::max(row_height, h);
        }
        y += row_height + 24;
    }
    // After the last group, y lies below everything placed and serves as the sheet's height.
    SurfacePtr canvas = make_surface(sheet_width, y);
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 16, 18, 23, 255));
    for (const auto& [title, top] : headings) {
        SurfacePtr text(TTF_RenderUTF8_Blended(heading.get(), title.c_str(), {255, 255, 255, 255}));
        SDL_Rect at{margin, top, text->w, text->h};
        SDL_BlitSurface(text.get(), nullptr, canvas.get(), &at);
    }
    for (auto& cell : cells) {
        // The backing reaches two pixels past the image on each side, so its edges show against
        // the dark sheet.
        SDL_Rect backing{cell.x - 2, cell.y - 2, cell.image->w + 4, cell.image->h + 4};
        SDL_FillRect(canvas.get(), &backing, SDL_MapRGBA(canvas->format, 44, 48, 58, 255));
        SDL_Rect at{cell.x, cell.y, cell.image->w, cell.image->h};
        // Blending lets the backing show through transparent parts of the image.
        SDL_SetSurfaceBlendMode(cell.image.get(), SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(cell.image.get(), nullptr, canvas.get(), &at);
        std::string name = cell.picture->path;
        if (name.starts_with("assets/img/"))
            name.erase(0, 11);
        // Wraps at the reserved cell width, so a long name grows downwards instead of running into
        // its neighbour.
        SurfacePtr text(TTF_RenderUTF8_Blended_Wrapped(caption.get(), name.c_str(), text_colour,
                                                       static_cast<Uint32>(cell.w)));
        SDL_Rect caption_at{cell.x, cell.y + cell.image->h + 3, text->w, text->h};
        SDL_BlitSurface(text.get(), nullptr, canvas.get(), &caption_at);
    }
    fs::create_directories(sheet.parent_path());
    if (IMG_SavePNG(canvas.get(), sheet.c_str()) != 0)
        throw std::runtime_error("cannot write contact sheet " + sheet.string() + ": " +
                                 IMG_GetError());
}

} // namespace tools::art
