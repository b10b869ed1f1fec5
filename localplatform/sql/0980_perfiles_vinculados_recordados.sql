-- Linking a sign-in renames a profile's id. The first id of each linked profile is remembered, so that the
-- demo files, which name the demo's people by their first ids at every start, still find them.

create table if not exists korvel_private.perfiles_vinculados (
  id_original text primary key,
  id_actual text not null,
  vinculado_at timestamptz not null default now()
);
revoke all on korvel_private.perfiles_vinculados from public, anon, authenticated;

create or replace function korvel_private.fn_lp_rekey_profile(p_old text, p_new text) returns text
language plpgsql as $$
begin
  if p_old is null or p_old = p_new then
    return p_old;
  end if;
  if exists (select 1 from profiles where id = p_new) then
    raise exception 'Ya existe un perfil con ese usuario' using errcode = 'P0001';
  end if;
  update profiles set id = p_new where id = p_old;
  -- A profile linked again keeps its first id.
  update korvel_private.perfiles_vinculados set id_actual = p_new, vinculado_at = now() where id_actual = p_old;
  if not found then
    insert into korvel_private.perfiles_vinculados (id_original, id_actual) values (p_old, p_new)
    on conflict (id_original) do update set id_actual = excluded.id_actual, vinculado_at = now();
  end if;
  return p_new;
end
$$;

-- Puts every linked profile back under its first id (p_originales) or under its linked id again; the rows
-- that point at a profile follow through their foreign keys. Only the stand-in's own start-up calls it,
-- inside the one transaction that applies the demo files.
create or replace function korvel_private.fn_lp_perfiles_demo(p_originales boolean) returns integer
language plpgsql as $$
declare
  v_fila record;
  v_cambiados integer := 0;
begin
  for v_fila in select id_original, id_actual from korvel_private.perfiles_vinculados order by id_original loop
    if p_originales then
      if exists (select 1 from profiles where id = v_fila.id_actual)
         and not exists (select 1 from profiles where id = v_fila.id_original) then
        update profiles set id = v_fila.id_original where id = v_fila.id_actual;
        v_cambiados := v_cambiados + 1;
      end if;
    elsif exists (select 1 from profiles where id = v_fila.id_original)
          and not exists (select 1 from profiles where id = v_fila.id_actual) then
      update profiles set id = v_fila.id_actual where id = v_fila.id_original;
      v_cambiados := v_cambiados + 1;
    end if;
  end loop;
  return v_cambiados;
end
$$;
revoke all on function korvel_private.fn_lp_perfiles_demo(boolean) from public;
